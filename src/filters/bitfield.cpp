// Bitfield: bit fields unpacked into bytes and packed back.
#include "filters/bitfield.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"
#include "datatypes/screen_part.h"
#include "filters/conf_text.h"

void copybits(const unsigned char* in, int64_t from, unsigned char* out, int64_t to, int nbits) {
    for (int k = 0; k < nbits; ++k, ++from, ++to) {
        int bit = in[from >> 3] >> (from & 7) & 1;
        unsigned char m = static_cast<unsigned char>(1u << (to & 7));
        if (bit)
            out[to >> 3] |= m;
        else
            out[to >> 3] &= static_cast<unsigned char>(~m);
    }
}

Bitfield::Bitfield() : Filter(kindname("Bitfield"), 0, 0) { label = "Bitfield"; }

Bitfield::Bitfield(int nbits, int nbytes) : Bitfield() {
    fieldcount = 1;
    bits.assign(1, static_cast<int16_t>(std::clamp(nbits, 0, 8 * std::clamp(nbytes, 0, maxfieldbytes))));
    bytes.assign(1, static_cast<int16_t>(std::clamp(nbytes, 0, maxfieldbytes)));
    recomputesums();
}

void Bitfield::recomputesums() {
    int64_t b = 0, s = 0;
    for (int i = 0; i < fieldcount; ++i) {
        b += bits[i];
        s += bytes[i];
    }
    totalbits = static_cast<int32_t>(b);
    screenbytes = static_cast<int32_t>(s);
    filebytes = static_cast<int32_t>((b + 7) / 8);
}

std::string Bitfield::conf() {
    char head[40];
    std::snprintf(head, sizeof head, "%c:%x:%hx:", removable ? '1' : '0',
                  static_cast<unsigned>(totalbits), static_cast<unsigned short>(fieldcount));
    confbuf = head;
    for (int i = 0; i < fieldcount; ++i) {
        std::snprintf(head, sizeof head, "%hx;%hx,", static_cast<unsigned short>(bits[i]),
                      static_cast<unsigned short>(bytes[i]));
        confbuf += head;
    }
    return confbuf;
}

int Bitfield::setfilebytes(int) { return screenbytes; }
int Bitfield::setscreenbytes(int) { return filebytes; }

Filter* Bitfield::clone() const {
    Bitfield* b = new Bitfield(*this);
    b->recomputesums();
    b->owner = nullptr;
    return b;
}

int Bitfield::readfixed(const unsigned char* in, unsigned char* out) {
    std::memset(out, 0, static_cast<std::size_t>(std::max(screenbytes, 0)));
    int64_t from = 0, to = 0;
    for (int i = 0; i < fieldcount; ++i) {
        if (bytes[i] > 0) {
            copybits(in, from, out, to, bits[i]);
            to += 8 * static_cast<int64_t>(bytes[i]);
        }
        from += bits[i];
    }
    return screenbytes;
}

int Bitfield::writefixed(const unsigned char* in, unsigned char* inout) {
    int64_t from = 0, to = 0;
    for (int i = 0; i < fieldcount; ++i) {
        if (bytes[i] > 0) {
            copybits(in, from, inout, to, bits[i]);
            from += 8 * static_cast<int64_t>(bytes[i]);
        }
        to += bits[i];
    }
    return filebytes;
}

bool Bitfield::equals(Filter* other) {
    auto* b = dynamic_cast<Bitfield*>(other);
    return b && Filter::equals(other) && fieldcount == b->fieldcount && bits == b->bits &&
           bytes == b->bytes;
}

int Bitfield::screentofile(int i) {
    if (i <= 0 || fieldcount <= 0) return 0;
    int64_t bytesum = 0, bitsum = 0;
    for (int k = 0; k < fieldcount && bytesum < i; ++k) {
        bytesum += bytes[k];
        bitsum += bits[k];
    }
    return static_cast<int>(bitsum / 8);
}

int Bitfield::filetoscreen(int i) {
    if (i <= 0 || fieldcount <= 0) return 0;
    int64_t bytesum = 0, bitsum = 0;
    int k = 0;
    do {
        bytesum += bytes[k];
        bitsum += bits[k];
        ++k;
    } while (k < fieldcount && bitsum < 8 * static_cast<int64_t>(i));
    return static_cast<int>(bytesum);
}

void Bitfield::insertfield(int i, int nbytes, int membercount) {
    if (membercount < fieldcount || fieldcount >= maxfields) return;
    i = std::clamp(i, 0, static_cast<int>(fieldcount));
    int16_t nb = static_cast<int16_t>(std::clamp(nbytes, 0, maxfieldbytes));
    bits.insert(bits.begin() + i, static_cast<int16_t>(8 * nb));
    bytes.insert(bytes.begin() + i, nb);
    ++fieldcount;
    recomputesums();
}

void Bitfield::resize(int n) {
    n = std::min(n, maxfields);
    if (n <= fieldcount) return;
    bits.resize(static_cast<std::size_t>(n), 0);
    bytes.resize(static_cast<std::size_t>(n), 0);
    fieldcount = static_cast<int16_t>(n);
    recomputesums();
}

int Bitfield::removefield(int i) {
    if (i < 0 || i >= fieldcount) return -1;
    bits.erase(bits.begin() + i);
    bytes.erase(bytes.begin() + i);
    --fieldcount;
    recomputesums();
    return 0;
}

void Bitfield::setbits(int i, int n) {
    if (i < 0 || i >= fieldcount) return;
    n = std::max(n, 0);
    if ((static_cast<int64_t>(n) + 7) / 8 > bytes[i]) n = 8 * bytes[i];
    bits[i] = static_cast<int16_t>(n);
    recomputesums();
}

void Bitfield::setbytes(int i, int n) {
    if (i < 0 || i >= fieldcount) return;
    n = std::clamp(n, 0, static_cast<int>(maxfieldbytes));
    bytes[i] = static_cast<int16_t>(n);
    if (bits[i] > 8 * n) bits[i] = static_cast<int16_t>(8 * n);
    recomputesums();
}

// Reads ch at p, moving past it; false when another character stands there.
static bool expect(const char*& p, char ch) {
    if (*p != ch) return false;
    ++p;
    return true;
}

Filter* Bitfield::make(int, int, const char* conf, ScreenPart*) {
    Bitfield* b = new Bitfield();
    const char* p = conf;
    bool ok = false;
    auto fail = [&](int code) {
        b->failed = code;
        return b;
    };
    if (!*p) return fail(1);
    b->removable = *p++ != '0';
    if (!expect(p, ':')) return fail(1);
    confhex(p, 0xFFFFFFFFu, ok);  // the total: recomputed from the fields
    if (!ok) return fail(2);
    if (!expect(p, ':')) return fail(3);
    uint32_t count = confhex(p, 0xFFFF, ok);
    if (!ok) return fail(4);
    if (count > static_cast<uint32_t>(maxfields)) return fail(4);  // negative as 16 bits
    if (!expect(p, ':')) return fail(5);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nbits = confhex(p, 0x7FFF, ok);
        if (!ok) return fail(6);
        if (!expect(p, ';')) return fail(7);
        uint32_t nbytes = confhex(p, maxfieldbytes, ok);
        if (!ok) return fail(8);
        // A field that shows more bits than its bytes hold is impossible.
        if (nbytes > 0 && nbits > 8 * nbytes) return fail(8);
        b->bits.push_back(static_cast<int16_t>(nbits));
        b->bytes.push_back(static_cast<int16_t>(nbytes));
        b->fieldcount = static_cast<int16_t>(b->bits.size());
        if (*p) ++p;  // the separator after each field
    }
    b->recomputesums();
    if (b->screenbytes > maxitembytes || b->filebytes > maxitembytes) return fail(8);
    return b;
}
