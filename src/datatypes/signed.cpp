// Signed: two's-complement integers through the unsigned Digit conversions.
#include "datatypes/signed.h"

#include <algorithm>
#include <cstring>

#include "datatypes/scratch.h"

const TypeInfo Signed::typeinfo = {"Signed", &ScreenPart::typeinfo};

Signed::Signed(DatatypeEditor* editor) : Digit(editor, 10, 4) { recompute(); }

const TypeInfo* Signed::type() const { return &typeinfo; }
ScreenPart* Signed::clone() const { return new Signed(*this); }

void Signed::rebuildmodulus() {
    int n = std::max(screenbytes(), 0);
    modulus.assign(static_cast<std::size_t>(n) + 1, 0);
    modulus[static_cast<std::size_t>(n)] = 1;
}

BigNumber Signed::modulusnumber() {
    int len = static_cast<int>(modulus.size());
    return BigNumber{modulus.data(), len, len};
}

int Signed::recompute() {
    // A chain that hands over more than any item holds is refused before a
    // modulus of that size is built.
    int sb = screenbytes();
    if (sb < 0 || sb > maxitembytes) return -1;
    int r = Digit::recompute();
    rebuildmodulus();
    if (r <= 0) return r;
    ++width;  // the sign place
    clamppos();
    return width;
}

// Digit's setbase sets the width without the sign place; the magnitude would
// then overwrite its first digit with the sign.
int Signed::setbase(int16_t b) {
    int r = Digit::setbase(b);
    if (r > 0 && b > 0) recompute();
    return r;
}

bool Signed::acceptschar(int c) { return c == '-' || Digit::acceptschar(c); }

int Signed::format(const unsigned char* bytes, char* out, int nbytes) {
    if (width <= 0) return 0;
    int n = std::min(nbytes, screenbytes());
    if (n <= 0 || !(bytes[n - 1] & 0x80)) {
        int r = Digit::format(bytes, out, n);
        out[0] = '0';
        return r;
    }
    // The magnitude 2^(8n) - value, n + 1 bytes.
    if (static_cast<int>(modulus.size()) != n + 1) rebuildmodulus();
    Scratch<unsigned char> magnitude(static_cast<std::size_t>(n) + 1);
    BigNumber value{const_cast<unsigned char*>(bytes), n, n};
    BigNumber result{magnitude, 0, n + 1};
    bigsubtract(modulusnumber(), value, result);
    int r = Digit::format(magnitude, out, n + 1);
    out[0] = '-';
    return r;
}

int Signed::parse(const char* text, unsigned char* out, int& n) {
    if (n < 1 || text[0] != '-') return Digit::parse(text, out, n);
    int sb = screenbytes();
    if (sb <= 0) {
        n = 1;
        return 0;
    }
    Scratch<unsigned char> number(static_cast<std::size_t>(sb) + 1, true);
    int rest = n - 1;
    if (Digit::parse(text + 1, number, rest) <= 0) {
        n = 1;
        return 0;
    }
    if (static_cast<int>(modulus.size()) != sb + 1) rebuildmodulus();
    Scratch<unsigned char> result(static_cast<std::size_t>(sb) + 1);
    BigNumber x{number, sb, sb + 1};
    BigNumber r{result, 0, sb + 1};
    bigsubtract(modulusnumber(), x, r);
    std::memcpy(out, result.data(), static_cast<std::size_t>(sb));
    n = rest + 1;
    return sb;
}
