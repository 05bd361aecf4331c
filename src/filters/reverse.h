// Reverse reorders the bytes of an item in units of `unit` bytes, last unit
// first: with unit 1 it shows numbers stored most significant byte first.
// Both sizes are the item size.
#pragma once

#include "filters/filter.h"

class Reverse : public Filter {
  public:
    // An item of size bytes in units of unit; failed when unit < 1 or > size.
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

// Reorders n bytes from in to out (which may be the same area) in units of u.
void reorderbytes(const unsigned char* in, unsigned char* out, int n, int u);
