// Bitfield unpacks the bit fields of an item into whole bytes: field i takes
// bits[i] bits of the file side (fields follow one another from bit 0 of byte
// 0, least significant bit first) and shows them in the low bits of its own
// bytes[i] datatype-side bytes. A field with 0 bytes is a gap of bits that no
// member sees. Writing packs the fields back, leaving other bits as they are.
#pragma once

#include <vector>

#include "datatypes/filter.h"

class Bitfield : public Filter {
  public:
    // One field of the given bits and bytes, removable.
    Bitfield(int bits, int bytes);

    std::string confbuf;         // the last conf text
    int16_t fieldcount = 0;      // number of fields
    int32_t totalbits = 0;       // sum of bits
    std::vector<int16_t> bits;   // file-side bits of each field
    std::vector<int16_t> bytes;  // datatype-side bytes of each field
    char removable = 1;          // wantaway's answer; 0 inside a bitfield record

    // Most fields a Bitfield holds, and most bytes of one field (so that 8 x
    // bytes still fits the 16-bit bits).
    static constexpr int maxfields = 0x7FFF;
    static constexpr int maxfieldbytes = 4095;

    // "%c:%x:%hx:" (removable, totalbits, fieldcount) and "%hx;%hx," per field.
    std::string conf() override;
    // The sizes follow from the fields alone.
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    bool wantaway() override { return removable; }
    int screentofile(int i) override;
    int filetoscreen(int i) override;
    // When membercount >= fieldcount: a new field of nbytes bytes and 8 x
    // nbytes bits at index i.
    virtual void insertfield(int i, int nbytes, int membercount);

    // Grows to n fields (new ones 0 bits, 0 bytes); never shrinks.
    void resize(int n);
    // Removes field i; -1 for a bad index, else 0.
    int removefield(int i);
    // Bits of field i = n, or 8 x its bytes when n needs more bytes.
    void setbits(int i, int n);
    // Bytes of field i = n; bits lowered to 8 x n when larger.
    void setbytes(int i, int n);
    // totalbits, screenbytes and filebytes from the arrays.
    void recomputesums();

    // Registry constructor: the conf text above. failed (1..8) names the
    // first missing element; bad counts and sizes fail too.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Bitfield();
    Bitfield(const Bitfield&) = default;
};

// Copies nbits bits from bit position from of in to bit position to of out.
void copybits(const unsigned char* in, int64_t from, unsigned char* out, int64_t to, int nbits);
