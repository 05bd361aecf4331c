// Digit: an unsigned number of any size in any base from 2 to 36.
#include "datatypes/digit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "datatypes/bignum.h"
#include "datatypes/scratch.h"

const TypeInfo Digit::typeinfo = {"Digit", &ScreenPart::typeinfo};

namespace {

// log2(b) for the bases 2 to 36, so that widths need no floating-point
// library at start-up.
constexpr double log2OfBase[37] = {
    0, 0, 1.0, 1.584962500721156, 2.0, 2.321928094887362, 2.584962500721156,
    2.807354922057604, 3.0, 3.169925001442312, 3.321928094887362, 3.4594316186372973,
    3.584962500721156, 3.700439718141092, 3.807354922057604, 3.9068905956085187, 4.0,
    4.087462841250339, 4.169925001442312, 4.247927513443585, 4.321928094887363,
    4.392317422778761, 4.459431618637297, 4.523561956057013, 4.584962500721156,
    4.643856189774724, 4.700439718141092, 4.754887502163468, 4.807354922057604,
    4.857980995127572, 4.906890595608519, 4.954196310386875, 5.0, 5.044394119358453,
    5.087462841250339, 5.129283016944966, 5.169925001442312};

} // namespace

int digits(int n, int b) {
    // Base 1 would need infinitely many digits: it counts as no base.
    if (b < 2 || b > 36 || n <= 0) return 0;
    // The largest n-byte number, 2^(8n) - 1, needs the least d with
    // b^d >= 2^(8n), that is d >= 8n / log2(b). A power of two divides
    // exactly; any other base has an irrational log2(b), so the quotient is
    // never a whole number and its ceiling is the answer.
    const long long bits = 8LL * n;
    long long d;
    if ((b & (b - 1)) == 0) {
        int shift = __builtin_ctz(static_cast<unsigned>(b));
        d = (bits + shift - 1) / shift;
    } else {
        double q = static_cast<double>(bits) / log2OfBase[b];
        d = static_cast<long long>(q);
        if (static_cast<double>(d) < q) ++d;
    }
    // A size no item can have (from a damaged datatype file) must not
    // overflow: it answers more digits than any width allows.
    return d >= INT_MAX ? INT_MAX : static_cast<int>(d);
}

int digitvalue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

static const char digitchars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

namespace {

// "00" "01" ... "99": two decimal digits at a time, so that a number takes
// one division by the constant 100 (a multiplication) per two digits.
struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = char('0' + i / 10);
            text[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr DigitPairs digitpairs;

// Writes the decimal digits of v right-aligned ending at out[i], leaving the
// characters before them as they are; digits that do not fit above out[0]
// are dropped.
void writedecimal(uint64_t v, char* out, int i) {
    while (v >= 10 && i >= 1) {
        const uint64_t q = v / 100;
        const unsigned r = unsigned(v - q * 100);
        out[i] = digitpairs.text[2 * r + 1];
        out[i - 1] = digitpairs.text[2 * r];
        i -= 2;
        v = q;
    }
    for (; v && i >= 0; --i, v /= 10) out[i] = char('0' + v % 10);
}

} // namespace

Digit::Digit(DatatypeEditor* editor, int base, int nbytes)
    : ScreenPart(editor, digits(nbytes, base), base, nbytes, 0, 0, 1) {}

const TypeInfo* Digit::type() const { return &typeinfo; }

void Digit::clamppos() {
    if (pos < 0 || pos >= width) pos = width - 1;
}

int Digit::setbytes(int n) {
    if (n == -1) return screenbytes();
    if (n <= 0 || n > maxitembytes) return -1;
    int old = screenbytes();
    if (setscreenbytes(n) < 0) {
        setscreenbytes(old);
        return -1;
    }
    recompute();
    clamppos();
    return n;
}

int Digit::setbase(int16_t b) {
    if (b == -1) return base;
    if (b == 0) return -base;
    if (b < 2 || b > 36) return -1;
    base = b;
    width = digits(screenbytes(), b);
    ScreenPart::recompute();
    clamppos();
    return b;
}

ScreenPart* Digit::clone() const { return new Digit(*this); }

bool Digit::acceptschar(int c) {
    int v = digitvalue(c);
    return v >= 0 && v < base;
}

int Digit::format(const unsigned char* bytes, char* out, int nbytes) {
    if (width <= 0) return 0;
    std::memset(out, '0', static_cast<std::size_t>(width));
    if (base < 2 || base > 36 || nbytes <= 0) return 0;
    int i = width - 1;
    if (nbytes <= 8) {
        uint64_t v = 0;
        for (int k = nbytes - 1; k >= 0; --k) v = (v << 8) | bytes[k];
        if ((base & (base - 1)) == 0) {
            // Bases 2, 4, 8, 16 and 32: each digit is a group of bits.
            int shift = __builtin_ctz(static_cast<unsigned>(base));
            for (; v && i >= 0; --i, v >>= shift) out[i] = digitchars[v & (base - 1)];
            return 0;
        }
        if (base == 10) {
            writedecimal(v, out, i);
            return 0;
        }
        for (; v && i >= 0; --i, v /= static_cast<unsigned>(base)) out[i] = digitchars[v % base];
        return 0;
    }
    Scratch<unsigned char> work(static_cast<std::size_t>(nbytes));
    std::memcpy(work.data(), bytes, static_cast<std::size_t>(nbytes));
    BigNumber num{work, nbytes, nbytes};
    while (num.len > 0 && num.bytes[num.len - 1] == 0) --num.len;
    for (; num.len > 0 && i >= 0; --i) out[i] = digitchars[bigdivide(num, base)];
    return 0;
}

int Digit::parse(const char* text, unsigned char* out, int& n) {
    int i = 0;
    while (i < n && text[i] && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= n || !text[i]) {
        n = 0;
        return 0;
    }
    int end = i;
    while (end < n && text[end] && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // Check the whole token before touching the item.
    for (int k = i; k < end; ++k)
        if (digitvalue(static_cast<unsigned char>(text[k])) < 0) {
            n = 0;
            return 0;
        }
    int sb = screenbytes();
    if (sb <= 0) {
        n = 0;
        return 0;
    }
    if (sb <= 8) {
        uint64_t v = 0;
        for (int k = i; k < end; ++k)
            v = v * static_cast<unsigned>(base) + digitvalue(static_cast<unsigned char>(text[k]));
        for (int k = 0; k < sb; ++k, v >>= 8) out[k] = static_cast<unsigned char>(v);
    } else {
        // The value modulo 256^(sb + 4): a long token drops its high bytes.
        Scratch<unsigned char> work(static_cast<std::size_t>(sb) + 4, true);
        BigNumber num{work, 0, sb + 4};
        for (int k = i; k < end; ++k)
            bigmultiplyadd(num, base, digitvalue(static_cast<unsigned char>(text[k])));
        std::memcpy(out, work.data(), static_cast<std::size_t>(sb));
    }
    n = end;
    return sb;
}

int Digit::recompute() {
    int w = digits(screenbytes(), base);
    if (w > maxitemwidth) return -1;
    width = w;
    int r = ScreenPart::recompute();
    return r <= 0 ? r : width;
}

int Digit::bytetochar(int i) {
    int bytes = screenbytes();
    if ((base == 2 || base == 4 || base == 16) && bytes > 1)
        return static_cast<int>(static_cast<int64_t>(width) * i / bytes);
    return -1;
}

int Digit::chartobyte(int p) {
    int bytes = screenbytes();
    if ((base == 2 || base == 4 || base == 16) && bytes > 1 && width > 0)
        return static_cast<int>(static_cast<int64_t>(p) * bytes / width);
    return -1;
}
