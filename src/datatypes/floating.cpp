// Float: floating-point items through the C library's own text conversions.
#include "datatypes/floating.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

// Turns floating-point items into right-aligned text and back. A table row chosen by item size
// supplies the width and the two formats, and format and parsetext branch on that row's byte
// count. The 12 and 16 byte sizes pass through the two x87 conversions, which touch just the first
// 10 bytes. Item size, row and width have to change together, which setbytes takes care of.
const TypeInfo Float::typeinfo = {"Float", &ScreenPart::typeinfo};

// The constructor takes the first row as its default, so that row must stay in step with the width
// 13 and size 4 it passes to ScreenPart.
static const FloatLayout layouts[] = {
    {4, 13, "%g", "%013.7g"},
    {8, 23, "%lg", "%023.16lg"},
    {12, 36, "%Lg", "%036.28Lg"},
    {16, 36, "%Lg", "%036.28Lg"},
};

const FloatLayout* floatlayout(int bytes) {
    for (const FloatLayout& l : layouts)
        if (l.bytes == bytes) return &l;
    return nullptr;
}

// True when long double is the x87 extended format (64-bit mantissa with an
// explicit integer bit, stored little-endian in its first 10 bytes).
static constexpr bool nativex87 = LDBL_MANT_DIG == 64 && sizeof(long double) >= 10;

long double x87tolongdouble(const unsigned char* x87) {
    if constexpr (nativex87) {
        long double v = 0;
        std::memcpy(&v, x87, 10);
        return v;
    }
    uint64_t mantissa = 0;
    // The mantissa is little-endian, so the loop starts at the highest byte.
    for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | x87[i];
    int exponent = ((x87[9] & 0x7F) << 8) | x87[8];
    bool negative = x87[9] & 0x80;
    long double v;
    // An exponent of all ones means infinity or NaN; shifting out the explicit integer bit leaves
    // the fraction, which is non-zero for NaN. Otherwise the mantissa counts as a 64-bit integer,
    // hence the extra 63: 1.0 is stored as 2^63 with exponent 16383 and gives 2^63 * 2^-63. A
    // stored exponent of 0 scales like 1.
    if (exponent == 0x7FFF)
        v = (mantissa << 1) ? NAN : INFINITY;
    else
        v = std::ldexp(static_cast<long double>(mantissa), (exponent ? exponent : 1) - 16383 - 63);
    return negative ? -v : v;
}

void longdoubletox87(long double v, unsigned char* x87) {
    if constexpr (nativex87) {
        std::memcpy(x87, &v, 10);
        return;
    }
    uint64_t mantissa = 0;
    int exponent = 0;
    // signbit also sees the sign of -0.0, which a comparison with 0 would lose.
    bool negative = std::signbit(v);
    if (std::isnan(v)) {
        exponent = 0x7FFF;
        // Integer bit plus top fraction bit make a quiet NaN; the payload of v is not carried
        // over.
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(v)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (v != 0) {
        int e;
        long double f = std::frexp(std::fabs(v), &e);  // 0.5 <= f < 1
        // frexp's fraction is half of the 1.x form that x87 stores, so the exponent drops by one:
        // 1.0 gives f = 0.5 and e = 1, hence exponent 16383 and mantissa 0.5 * 2^64 = 2^63.
        exponent = e - 1 + 16383;
        if (exponent <= 0) {  // subnormal in the x87 range
            // A stored exponent of 0 scales like 1, so the fraction is shifted down to keep the
            // value, which also leaves the integer bit clear.
            f = std::ldexp(f, exponent - 1);
            exponent = 0;
        }
        mantissa = static_cast<uint64_t>(std::ldexp(f, 64));
    }
    for (int i = 0; i < 8; ++i) x87[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    x87[8] = static_cast<unsigned char>(exponent);
    x87[9] = static_cast<unsigned char>((exponent >> 8) | (negative ? 0x80 : 0));
}

Float::Float(DatatypeEditor* editor) : ScreenPart(editor, 13, 0, 4, 0, 0, 1), layout(layouts) {}

const TypeInfo* Float::type() const { return &typeinfo; }
ScreenPart* Float::clone() const { return new Float(*this); }

int Float::setbytes(int n) {
    if (n == -1) return 1;
    const FloatLayout* l = floatlayout(n);
    if (!l) return -1;
    int old = screenbytes();
    // The row is looked up before this call, so an unsupported size changes nothing. If the size
    // is refused here, the old one is set again, and layout and width still belong to it.
    if (setscreenbytes(n) < 0) {
        setscreenbytes(old);
        return -1;
    }
    layout = l;
    width = l->width;
    if (pos > width) pos = width;
    return screenbytes();
}

int Float::configure(int flag) {
    // The labels and sizes run in parallel, and the count 4 passed below covers both.
    static const char* const labels[] = {"~float", "~double", "lo~ng double (12)",
                                         "~long double (16)"};
    static const int sizes[] = {4, 8, 12, 16};
    return editor->sizechoice(this, flag, 4, labels, sizes, 0);
}

bool Float::acceptschar(int c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == ' ';
}

// Writes text right-aligned into the width characters at out, cut on the
// right when longer.
static void putright(char* out, int width, const char* text) {
    int len = static_cast<int>(std::strlen(text));
    if (len >= width) {
        std::memcpy(out, text, static_cast<std::size_t>(width));
        return;
    }
    std::memset(out, ' ', static_cast<std::size_t>(width - len));
    std::memcpy(out + width - len, text, static_cast<std::size_t>(len));
}

int Float::format(const unsigned char* bytes, char* out, int nbytes) {
    if (width <= 0) return 0;
    if (nbytes < layout->bytes) {
        std::memset(out, ' ', static_cast<std::size_t>(width));
        std::memcpy(out, "Error", std::min(5, width));
        return -1;
    }
    char text[128];
    bool nan;
    switch (layout->bytes) {
    case 4: {
        // The item is copied because its bytes may not be aligned for a float.
        float v;
        std::memcpy(&v, bytes, sizeof v);
        nan = std::isnan(v);
        std::snprintf(text, sizeof text, layout->displayformat, static_cast<double>(v));
        break;
    }
    case 8: {
        double v;
        std::memcpy(&v, bytes, sizeof v);
        nan = std::isnan(v);
        std::snprintf(text, sizeof text, layout->displayformat, v);
        break;
    }
    default: {
        long double v = x87tolongdouble(bytes);
        nan = std::isnan(v);
        std::snprintf(text, sizeof text, layout->displayformat, v);
        break;
    }
    }
    // NaN gets one fixed text, since C libraries differ in how they print its sign and payload.
    putright(out, width, nan ? "nan" : text);
    return 0;
}

// Returns the index just past the first token, leading blanks included: two blanks followed by
// "1.5" give 5. Blank text, a token of 128 characters or more, or a failed scan gives 0 and leaves
// out untouched.
int Float::parsetext(const char* text, unsigned char* out, int n) {
    int i = 0;
    while (i < n && text[i] && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= n || !text[i]) return 0;
    int end = i;
    while (end < n && text[end] && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // sscanf needs a terminated string and must not look beyond n, so the token is copied first.
    char token[128];
    int len = end - i;
    if (len >= static_cast<int>(sizeof token)) return 0;
    std::memcpy(token, text + i, static_cast<std::size_t>(len));
    token[len] = 0;
    switch (layout->bytes) {
    case 4: {
        float v;
        if (std::sscanf(token, layout->parseformat, &v) != 1) return 0;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case 8: {
        double v;
        if (std::sscanf(token, layout->parseformat, &v) != 1) return 0;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    default: {
        long double v;
        if (std::sscanf(token, layout->parseformat, &v) != 1) return 0;
        unsigned char x87[10];
        longdoubletox87(v, x87);
        std::memcpy(out, x87, sizeof x87);
        // A 12-byte item comes from a cleared 16-byte value: its last two
        // bytes become 0. A 16-byte item keeps bytes 10 to 15.
        if (layout->bytes == 12) out[10] = out[11] = 0;
        break;
    }
    }
    return end;
}
