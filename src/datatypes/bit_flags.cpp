// BitFlags: bit masks shown as the labels of their set bits.
#include "datatypes/bit_flags.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "datatypes/scratch.h"

// Turns a small little-endian integer into a row of labels and back. recomputelabels derives
// nbits, count, lengths, mask and width from the label list, and format, parsefixed and getconf
// rely on these agreeing with it, so a change to labels has to be followed by that call. format
// writes the labels from the highest slot down; parsefixed reads them back at the same places or,
// with order 0, in any sequence. getconf and setconf carry the settings as text with '`' between
// the parts.
const TypeInfo BitFlags::typeinfo = {"BitFlags", &ScreenPart::typeinfo};

BitFlags::BitFlags(DatatypeEditor* editor) : ScreenPart(editor, 0, 2, 1, 0, 0, 1) {}

const TypeInfo* BitFlags::type() const { return &typeinfo; }
ScreenPart* BitFlags::clone() const { return new BitFlags(*this); }
int BitFlags::configure(int flag) { return editor->bitflagsdialog(this, flag); }

bool BitFlags::acceptschar(int c) { return c >= 32 && c != 127 && c < 256; }

int BitFlags::valuebytes() const { return std::clamp(screenbytes(), 0, 8); }

void BitFlags::recomputelabels() {
    nbits = static_cast<int32_t>(labels.size());
    lengths.assign(labels.size(), 0);
    count = 0;
    mask = 0;
    int64_t w = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // An empty slot keeps length 0 and its bit stays out of mask, which is how format and
        // parsefixed know to skip it.
        if (labels[i].empty()) continue;
        lengths[i] = static_cast<unsigned char>(std::min(labels[i].size(), maxlabel));
        mask |= uint64_t{1} << i;
        w += lengths[i];
        ++count;
    }
    // Separators stand only between labels: three labels of 2, 3 and 4 characters with a
    // one-character separator give 9 + 2 = 11.
    if (count > 1) w += static_cast<int64_t>(separator.size()) * (count - 1);
    width = static_cast<int32_t>(w);
    if (pos >= width) pos = width > 0 ? width - 1 : 0;
}

void BitFlags::setlabels(std::vector<std::string> slots) {
    if (slots.size() > 64) slots.resize(64);
    for (std::string& s : slots)
        if (s.size() > maxlabel) s.resize(maxlabel);
    labels = std::move(slots);
    recomputelabels();
}

int BitFlags::setbytes(int n) {
    if (n == -1) return 1;
    if (n < 1 || n > 8) return -1;
    int old = screenbytes();
    if (setscreenbytes(n) < 0) {
        setscreenbytes(old);
        return -1;
    }
    // Going from 2 bytes to 1 with 12 slots leaves slots 0 to 7; mask and width must follow at
    // once.
    if (8 * n < nbits) {
        labels.resize(static_cast<std::size_t>(8 * n));
        recomputelabels();
    }
    capacity = std::max(capacity, nbits);
    return n;
}

// The chain may hand over fewer bytes than the labels were made for: labels
// of bits beyond them go, as with setbytes, so that the conf text stays one
// that setconf accepts.
int BitFlags::recompute() {
    // A mask holds 1 to 8 bytes, whatever the chain hands over.
    if (screenbytes() < 1 || screenbytes() > 8) return -1;
    int r = ScreenPart::recompute();
    if (nbits > 8 * valuebytes()) {
        labels.resize(static_cast<std::size_t>(8 * valuebytes()));
        recomputelabels();
    }
    return r;
}

int BitFlags::format(const unsigned char* bytes, char* out, int nbytes) {
    if (width <= 0) return 0;
    uint64_t value = 0;
    // The highest byte goes in first, so the bytes 01 80 become 0x8001; bytes beyond nbytes count
    // as zero.
    for (int i = std::min(valuebytes(), nbytes) - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    // The loop puts a separator after the last label too, so the scratch text is longer than width
    // and the copy to out cuts it off. With w in slot 1, r in slot 0, separator | and value 2, the
    // text is "w|-|" and out gets "w|-".
    Scratch<char> text(static_cast<std::size_t>(width) + separator.size() + 1);
    std::size_t at = 0;
    for (int i = nbits - 1; i >= 0; --i) {
        if (!lengths[i]) continue;
        if (value >> i & 1)
            std::memcpy(text + at, labels[i].data(), lengths[i]);
        else
            std::memset(text + at, notchar, lengths[i]);
        at += lengths[i];
        std::memcpy(text + at, separator.data(), separator.size());
        at += separator.size();
    }
    std::memcpy(out, text.data(), static_cast<std::size_t>(width));
    return 0;
}

// True when the label of slot i stands at text[place] inside the first m
// characters.
static bool labelat(const BitFlags& d, int i, const char* text, int place, int m) {
    int len = d.lengths[i];
    return len > 0 && place + len <= m && std::memcmp(text + place, d.labels[i].data(), len) == 0;
}

void BitFlags::parsefixed(const char* text, unsigned char* out, int n) {
    int m = std::min(n, width);
    for (int i = 0; i < m; ++i)
        if (!text[i]) m = i;
    int seplen = static_cast<int>(separator.size());
    uint64_t found = 0;
    // At fixed places a label that does not match exactly, or is cut off by the end of the text,
    // just leaves its bit clear.
    if (order) {
        int place = 0, end = 0;
        for (int i = nbits - 1; i >= 0; --i) {
            if (!lengths[i]) continue;
            if (labelat(*this, i, text, place, m)) found |= uint64_t{1} << i;
            end = place + lengths[i];
            place = end + seplen;
        }
        if (m > end) return;  // text left over after the last label
    } else {
        int place = 0;
        for (;;) {
            while (place < m) {
                if (text[place] == notchar) {
                    ++place;
                } else if (seplen > 0 && place + seplen <= m &&
                           std::memcmp(text + place, separator.data(), seplen) == 0) {
                    place += seplen;
                } else {
                    break;
                }
            }
            if (place >= m) break;
            // The search runs from the highest slot down, so of two labels that both match here
            // the higher slot wins. A match has a length above 0, so place moves on each round.
            int i = nbits - 1;
            while (i >= 0 && !labelat(*this, i, text, place, m)) --i;
            if (i < 0) return;  // nothing matches here: invalid
            found |= uint64_t{1} << i;
            place += lengths[i];
        }
    }
    int nb = valuebytes();
    uint64_t value = 0;
    for (int i = nb - 1; i >= 0; --i) value = (value << 8) | out[i];
    // Bits without a label survive: with mask 0x03, old value 0x81 and found 0x02 the result is
    // 0x82.
    value = (value & ~mask) | found;
    for (int i = 0; i < nb; ++i, value >>= 8) out[i] = static_cast<unsigned char>(value);
}

// Slots r, none and x with notchar -, separator | and order 1 give "r,,x`-`|`1"; the empty slot
// keeps its comma so that x stays bit 2.
std::string BitFlags::getconf() {
    std::string conf;
    for (int i = 0; i < nbits; ++i) {
        conf += labels[i];
        conf += i == nbits - 1 ? '`' : ',';
    }
    if (nbits == 0) conf += '`';
    conf += notchar;
    conf += '`';
    conf += separator;
    conf += '`';
    conf += std::to_string(order);
    return conf;
}

// Parses everything into locals first, so each -1 leaves the datatype as it was. A missing order
// number reads as 0, any order.
int BitFlags::setconf(const char* text) {
    if (!text) return -1;
    const char* first = std::strchr(text, '`');
    if (!first || first == text) return -1;
    std::vector<std::string> slots;
    for (const char* p = text;;) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', first - p));
        const char* end = comma ? comma : first;
        if (end - p > static_cast<std::ptrdiff_t>(maxlabel)) return -1;
        slots.emplace_back(p, end);
        if (slots.size() > static_cast<std::size_t>(8 * valuebytes())) return -1;
        if (!comma) break;
        p = comma + 1;
    }
    if (!first[1] || first[2] != '`') return -1;
    char nc = first[1];
    const char* sep = first + 3;
    const char* third = std::strchr(sep, '`');
    if (!third || static_cast<std::size_t>(third - sep) > maxseparator) return -1;
    long o = std::strtol(third + 1, nullptr, 10);
    notchar = nc;
    separator.assign(sep, third);
    order = static_cast<int32_t>(std::clamp(o, -2147483647L, 2147483647L));
    capacity = 8 * valuebytes();
    setlabels(std::move(slots));
    return nbits;
}
