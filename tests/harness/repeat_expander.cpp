/*
 * Runs terminal output through a byte-by-byte state machine. Ordinary bytes are copied out at once
 * while the last complete character is remembered; an escape sequence is held back until its final
 * byte shows whether it is a repeat to expand or something to pass on. The state and the partly
 * read bytes survive between calls, so one object must be fed the pieces of one stream in order.
 */
#include "harness/repeat_expander.h"

#include <cstdlib>

namespace {

size_t utf8Length(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The count of a repeat sequence "ESC [ params b": 1 when empty or 0.
long repeatCount(const std::string& sequence) {
    // Drops ESC, [ and the final b: "ESC[12b" leaves "12".
    std::string params = sequence.substr(2, sequence.size() - 3);
    long n = params.empty() ? 1 : std::strtol(params.c_str(), nullptr, 10);
    // The cap bounds what a single sequence can add to the output.
    return n < 1 ? 1 : (n > 65535 ? 65535 : n);
}

} // namespace

std::string RepeatExpander::feed(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (state) {
        case State::ground:
            if (c == 0x1b) {
                state = State::escape;
                pending.assign(1, ch);
                continue;
            }
            out += ch;
            // Control bytes leave last alone, so a repeat after a newline still copies the
            // character before it.
            if (c < 0x20 || c == 0x7f) {
                continue;
            }
            if (c >= 0x80 && c < 0xC0 && !partial.empty()) {
                partial += ch;
            } else {
                partial.assign(1, ch);
                expected = utf8Length(c);
            }
            if (partial.size() >= expected)
                last = partial, partial.clear();
            continue;
        case State::escape:
            pending += ch;
            if (ch == '[') {
                state = State::csi;
            } else if (c >= 0x20 && c <= 0x2f) {
                continue; // an intermediate byte, as in ESC ( B
            } else {
                out += pending;
                state = State::ground;
            }
            continue;
        case State::csi:
            pending += ch;
            if (c < 0x40 || c > 0x7e)
                continue;
            // Offset 2 skips "ESC["; the first non-digit must be the closing b, so "ESC[1;2b" is
            // passed on unexpanded.
            if (ch == 'b' && !last.empty() && pending.find_first_not_of("0123456789", 2) == pending.size() - 1) {
                for (long i = repeatCount(pending); i > 0; --i)
                    out += last;
            } else {
                out += pending;
            }
            state = State::ground;
            continue;
        }
    }
    return out;
}
