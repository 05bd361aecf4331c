// Ascii: one character per byte.
#include "datatypes/ascii.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "datatypes/scratch.h"

const TypeInfo Ascii::typeinfo = {"Ascii", &ScreenPart::typeinfo};

namespace {
// Which bytes each mode shows, as one table per mode: the display loop then
// runs without data-dependent branches.
struct ShownSets {
    bool strict[256], upper[256], all[256];
    ShownSets() {
        for (int c = 0; c < 256; ++c) {
            strict[c] = c >= 32 && c <= 126;
            upper[c] = strict[c] || c >= 161;
            all[c] = c >= 32 && c != 127;
        }
    }
};
const ShownSets shownsets;
}  // namespace

bool asciishows(int c, char mode) {
    if (c < 0 || c > 255) return false;
    const bool* set = mode == 'u' ? shownsets.upper : mode == 'a' ? shownsets.all : shownsets.strict;
    return set[c];
}

Ascii::Ascii(DatatypeEditor* editor) : ScreenPart(editor, 1, 256, 1, 0, 0, 0) {}

const TypeInfo* Ascii::type() const { return &typeinfo; }

int Ascii::setbytes(int n) {
    if (n == -1) return 1;
    if (n <= 0 || n > maxitembytes) return n > 0 ? -1 : n;
    int oldapart = apart;
    apart = n == 1 ? 0 : 1;
    if (setscreenbytes(n) < 0) {
        apart = oldapart;
        setscreenbytes(width);
        return -1;
    }
    width = n;
    if (pos > width) pos = width;
    return n;
}

int Ascii::setbase(int16_t) { return -1; }
int Ascii::configure(int flag) { return editor->asciidialog(this, flag); }
ScreenPart* Ascii::clone() const { return new Ascii(*this); }
bool Ascii::acceptschar(int c) { return asciishows(c, mode); }

int Ascii::putkey(unsigned char* bytes, int nbytes, int c, int p) {
    if (p < 0 || p >= nbytes) return 1;
    bytes[p] = static_cast<unsigned char>(c);
    return 0;
}

int Ascii::parse(const char* text, unsigned char* out, int& n) {
    n = std::clamp(n, 0, screenbytes());
    std::memcpy(out, text, static_cast<std::size_t>(n));
    return n;
}

int Ascii::format(const unsigned char* bytes, char* out, int nbytes) {
    int n = std::min(width, std::max(nbytes, 0));
    for (int i = 0; i < n; ++i) {
        // Chosen by mask, not by branch: on binary data the choice is random.
        unsigned char keep = static_cast<unsigned char>(-static_cast<int>(acceptschar(bytes[i])));
        out[i] = static_cast<char>((bytes[i] & keep) | (static_cast<unsigned char>(noprint) & ~keep));
    }
    for (int i = n; i < width; ++i) out[i] = ' ';
    return 0;
}

std::string Ascii::getconf() {
    std::string conf(1, noprint);
    if (mode) conf += mode;
    return conf;
}

// The first character is taken as a signed byte, so only mode 'a' shows the
// upper half. It is judged under the current mode and under the mode the text
// itself sets: a datatype file written from an Ascii in mode 'a' comes back
// into a fresh (strict) Ascii with its own noprint.
static bool noprintfits(char c, char mode) {
    if (mode == 'a') return asciishows(static_cast<unsigned char>(c), 'a');
    int v = static_cast<signed char>(c);
    return v >= 32 && v <= 126;
}

int Ascii::setconf(const char* text) {
    if (!text || !text[0]) return -1;
    if (!noprintfits(text[0], mode) && !noprintfits(text[0], text[1])) return -1;
    noprint = text[0];
    mode = text[1];
    return 0;
}

void Ascii::putitemcells(int64_t o, int row, int x, const char* text, int from, int n,
                         DrawElement element) {
    const auto* cells = reinterpret_cast<const unsigned char*>(text) + from;
    if (MB_CUR_MAX == 1 || std::none_of(cells, cells + n, [](unsigned char c) { return c >= 0x80; })) {
        ScreenPart::putitemcells(o, row, x, text, from, n, element);
        return;
    }
    Scratch<char> utf8(2 * static_cast<std::size_t>(n));  // two bytes at most a cell
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = cells[i];
        if (c < 0x80) {
            utf8[k++] = static_cast<char>(c);
        } else if (c < 0xA0) {
            utf8[k++] = noprint >= 32 && noprint < 127 ? noprint : '.';
        } else {
            utf8[k++] = static_cast<char>(0xC0 | (c >> 6));
            utf8[k++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    editor->putcells(row, x, utf8, k, element);
}

int Ascii::bytetochar(int i) { return i; }
int Ascii::chartobyte(int p) { return p; }
