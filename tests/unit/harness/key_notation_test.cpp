// Parsing key names and key scripts.
#include "harness/key_notation.h"

#include <gtest/gtest.h>

namespace {

// A readable form of a script's actions: bytes in hex, keys by number.
std::string describe(const KeyScript& script) {
    std::string out;
    for (const KeyAction& a : script.actions) {
        char buf[64];
        switch (a.kind) {
        case KeyAction::Send:
            // A stroke is either a key number or raw bytes; VTERM_KEY_NONE marks the second kind,
            // for which the bytes are shown.
            if (a.stroke.key != VTERM_KEY_NONE) {
                snprintf(buf, sizeof buf, "[key %d mod %d]", int(a.stroke.key), int(a.stroke.mod));
                out += buf;
            } else {
                out += "[";
                // unsigned char matters: a negative char such as c3 would be widened and print as
                // ffffffc3.
                for (unsigned char c : a.stroke.bytes) {
                    // A space goes before each byte except the one right after the bracket, so 1b
                    // and 61 become "[1b 61]". Each action has its own brackets, which shows what
                    // is sent together: "[61 62]" is one send, "[3c][78]" two.
                    snprintf(buf, sizeof buf, "%s%02x", out.back() == '[' ? "" : " ", c);
                    out += buf;
                }
                out += "]";
            }
            break;
        case KeyAction::Wait: out += "[wait " + a.check.line() + "]"; break;
        case KeyAction::Bells: out += "[bells " + std::to_string(a.count) + "]"; break;
        case KeyAction::Pause: out += "[pause " + std::to_string(a.ms) + "]"; break;
        case KeyAction::Resize:
            out += "[resize " + std::to_string(a.rows) + "x" + std::to_string(a.cols) + "]";
            break;
        }
    }
    return out;
}

TEST(KeyNotation, ParsesScripts) {
    // The numbers are libvterm's, so the expected texts are built from its constants instead of
    // fixed digits.
    const int up = VTERM_KEY_UP, f5 = VTERM_KEY_FUNCTION(5), esc = VTERM_KEY_ESCAPE;
    // Line ends are skipped, so "a\nb\r\n" is one send of two bytes. C- keeps the low five bits of
    // a character: x is 78 in hex, which gives 18, and @ is 40, which gives 00; C-? is the
    // exception with 7f. M- puts 1b in front. Special keys carry modifiers as a number instead: 1
    // for S-, 4 for C-.
    struct {
        const char* script;
        std::string parsed;
    } cases[] = {
        {"ab", "[61 62]"},
        {"a\nb\r\n", "[61 62]"},
        {"<C-x>", "[18]"},
        {"<c-X><C-@><C-?><C-[>", "[18][00][7f][1b]"},
        {"<M-a><A-a><M->><M-<><M-lt>", "[1b 61][1b 61][1b 3e][1b 3c][1b 3c]"},
        {"<C-M-x>", "[1b 18]"},
        {"<M-é>", "[1b c3 a9]"},
        {"<27><x1B><255><08>", "[1b][1b][ff][08]"},
        {"<lt>x<Space><->", "[3c][78][20][2d]"},
        {"<Up><up><F5>", "[key " + std::to_string(up) + " mod 0][key " + std::to_string(up) +
                             " mod 0][key " + std::to_string(f5) + " mod 0]"},
        {"<Esc>", "[key " + std::to_string(esc) + " mod 0]"},
        {"<C-Up><S-Tab>", "[key " + std::to_string(up) + " mod 4][key " + std::to_string(VTERM_KEY_TAB) +
                              " mod 1]"},
        {"<wait:Save file? (y/n)>y<pause:150><resize:30x100>",
         "[wait Save file? (y/n)][79][pause 150][resize 30x100]"},
        {"<wait:!Find:><wait:@-1 00019><wait:@2=><wait:@0~..rr><wait:\\@home>",
         "[wait !Find:][wait @-1 00019][wait @2=][wait @0~..rr][wait \\@home]"},
        {"<bells:0>x<bells:12>", "[bells 0][78][bells 12]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        KeyScript parsed = parseKeys(c.script);
        // The error is compared as well, because the actions parsed before an error are kept and
        // could look right on their own.
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(describe(parsed), c.parsed);
    }
}

TEST(KeyNotation, ReportsErrorsWithTheirPlace) {
    // The error is only searched for in the message, so an entry may leave out the offset. Offsets
    // count from 0: in "ab<Nope>" the bracket is at 2.
    struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"ab<Nope>", "unknown key <Nope> at offset 2"},
        {"<F13>", "unknown key <F13>"},
        {"<C-1>", "unknown key <C-1>"},
        {"<256>", "unknown key <256>"},
        {"x<Up", "unclosed '<' at offset 1"},
        {"<pause:soon>", "bad pause"},
        {"<resize:30>", "bad size"},
        {"<resize:0x10>", "bad size"},
        {"<wait:>", "<wait:>: empty screen check"},
        {"<wait:@x text>", "bad screen check"},
        {"<wait:@3>", "bad screen check"},
        {"<wait:!>", "has no text"},
        {"<bells:-1>", "bad bell count"},
        {"<bells:two>", "bad bell count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        KeyScript parsed = parseKeys(c.script);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
    // What came before the error is kept.
    EXPECT_EQ(describe(parseKeys("ab<Nope>")), "[61 62]");
}

}  // namespace
