// Digit: an unsigned number of any size in any base from 2 to 36.
#include "datatypes/digit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "datatypes/bignum.h"
#include "datatypes/scratch.h"

const TypeInfo Digit::typeinfo = {"Digit", &ScreenPart::typeinfo};

int digits(int n, int b) {
    // Base 1 would need infinitely many digits: it counts as no base.
    if (b < 2 || n <= 0) return 0;
    double d;
    if (n <= 127)
        d = std::log(std::pow(2.0, 8.0 * n) - 1.0) / std::log(static_cast<double>(b));
    else
        d = n * 5.545177444479562 / std::log(static_cast<double>(b));
    // A size no item can have (from a damaged datatype file) must not
    // overflow the conversion: it answers more digits than any width allows.
    d = std::ceil(d);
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
