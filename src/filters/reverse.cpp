// Reverse: reordering the units of an item, last unit first.
#include "filters/reverse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"
#include "datatypes/scratch.h"

bool reorderfits(int n, int u) {
    if (u < 1 || u > n) return false;
    return n % u == 0 || (n % u == 1 && (n / u) % 2 == 0);
}

void reorderbytes(const unsigned char* in, unsigned char* out, int n, int u) {
    if (!reorderfits(n, u)) {
        // A unit the item cannot hold: leave the bytes in their order.
        if (in != out) std::memmove(out, in, static_cast<std::size_t>(n > 0 ? n : 0));
        return;
    }
    int h = n / 2, lo = 0, hi = n - u, k = u;
    Scratch<unsigned char, 256> tmp(static_cast<std::size_t>(u));
    for (;;) {
        std::memcpy(tmp, in + lo, static_cast<std::size_t>(u));
        std::memmove(out + lo, in + hi, static_cast<std::size_t>(u));
        std::memcpy(out + hi, tmp, static_cast<std::size_t>(u));
        if (k >= h) break;
        lo += u;
        hi -= u;
        k += u;
    }
    if (n % 2 == 1) out[h] = in[h];
}

static std::string unitlabel(int unit) {
    char text[16];
    std::snprintf(text, sizeof text, "r%d", unit);
    return text;
}

Reverse::Reverse(int size, int unit) : Filter(kindname("Reverse"), size, size), unit(unit) {
    label = unitlabel(unit);
    if (!reorderfits(size, unit)) failed = 1;
}

Filter* Reverse::make(int filebytes, int, const char* conf, ScreenPart*) {
    return new Reverse(filebytes, static_cast<int>(std::strtol(conf, nullptr, 10)));
}

std::string Reverse::conf() { return label.substr(1); }

// A Reverse keeps both sizes equal; an item its units do not fit is refused.
int Reverse::setfilebytes(int n) {
    if (!reorderfits(n, unit)) return -1;
    filebytes = screenbytes = n;
    return n;
}

int Reverse::setscreenbytes(int n) { return setfilebytes(n); }

Filter* Reverse::clone() const {
    Reverse* r = new Reverse(*this);
    r->owner = nullptr;
    r->name = kindname("Reverse");
    return r;
}

int Reverse::readfixed(const unsigned char* in, unsigned char* out) {
    reorderbytes(in, out, screenbytes, unit);
    return screenbytes;
}

int Reverse::writefixed(const unsigned char* in, unsigned char* inout) {
    reorderbytes(in, inout, screenbytes, unit);
    return screenbytes;
}

bool Reverse::equals(Filter* other) {
    auto* r = dynamic_cast<Reverse*>(other);
    return r && Filter::equals(other) && unit == r->unit;
}

// Where byte i goes, which is also where it comes from: every unit swaps
// with its mirror unit from the other end (the reorder is its own inverse).
int Reverse::map(int i) const {
    int n = screenbytes, u = unit;
    if (!reorderfits(n, u) || i < 0 || i >= n) return i;
    if (n % u == 0) return (i % u) + u * (n / u - i / u - 1);
    // An even number of units around a middle byte that stays.
    int h = n / 2;
    if (i == h) return h;
    if (i < h) return n - u - (i / u) * u + i % u;
    int j = (n - 1 - i) / u;  // the unit counted from the end
    return j * u + (i - (n - u - j * u));
}

int Reverse::screentofile(int i) { return map(i); }
int Reverse::filetoscreen(int i) { return map(i); }
