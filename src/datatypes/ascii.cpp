// Ascii: one character per byte.
#include "datatypes/ascii.h"

#include <algorithm>
#include <cstring>

const TypeInfo Ascii::typeinfo = {"Ascii", &ScreenPart::typeinfo};

bool asciishows(int c, char mode) {
    if (c < 0 || c > 255) return false;
    switch (mode) {
    case 'u': return (c >= 32 && c <= 126) || c >= 161;
    case 'a': return c >= 32 && c != 127;
    default: return c >= 32 && c <= 126;
    }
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
    for (int i = 0; i < width; ++i)
        out[i] = i >= nbytes ? ' ' : acceptschar(bytes[i]) ? static_cast<char>(bytes[i]) : noprint;
    return 0;
}

std::string Ascii::getconf() {
    std::string conf(1, noprint);
    if (mode) conf += mode;
    return conf;
}

int Ascii::setconf(const char* text) {
    if (!text || !text[0]) return -1;
    int c = static_cast<signed char>(text[0]);
    // The first character is taken as a signed byte: only mode 'a' accepts
    // the upper half.
    bool ok = mode == 'a' ? asciishows(static_cast<unsigned char>(text[0]), 'a')
                          : (c >= 32 && c <= 126);
    if (!ok) return -1;
    noprint = text[0];
    mode = text[1];
    return 0;
}

int Ascii::bytetochar(int i) { return i; }
int Ascii::chartobyte(int p) { return p; }
