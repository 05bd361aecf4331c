// Reverse reorders the bytes of an item in units of `unit` bytes, last unit
// first: with unit 1 it shows numbers stored most significant byte first.
// Both sizes are the item size.
#pragma once

#include "datatypes/filter.h"

class Reverse : public Filter {
  public:
    // An item of size bytes in units of unit; failed when the units cannot
    // be reordered in an item of that size (reorderfits).
    Reverse(int size, int unit);

    int32_t unit;  // bytes kept together, 1 <= unit <= item size

    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    int screentofile(int i) override;
    int filetoscreen(int i) override;

    // Registry constructor: size filebytes, unit from the start of conf.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Reverse(const Reverse&) = default;
    int map(int i) const;
};

// True when reordering n bytes in units of u moves every byte somewhere
// (a permutation): u divides n, or n holds an even number of units around a
// middle byte. Other sizes would overwrite bytes and are refused.
bool reorderfits(int n, int u);
// Reorders n bytes from in to out (which may be the same area) in units of u;
// copies them unchanged when the units do not fit.
void reorderbytes(const unsigned char* in, unsigned char* out, int n, int u);
