// Skip drops `skip` bytes after every group of `after` kept bytes: the
// datatype sees only the kept bytes, and an edit leaves the dropped ones as
// they are in the file.
#pragma once

#include "datatypes/filter.h"

class Skip : public Filter {
  public:
    // Keep after, drop skip, for a datatype-side item of screenbytes; failed
    // when after < 1, skip < 0 or screenbytes is not a positive multiple of
    // after.
    Skip(int screenbytes, int after, int skip);

    int32_t skip;   // bytes dropped per group, >= 0
    int32_t after;  // bytes kept per group, >= 1

    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    int screentofile(int i) override;
    int filetoscreen(int i) override;

    // Registry constructor: conf "after#skip".
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Skip(const Skip&) = default;
    int groups() const { return after > 0 ? screenbytes / after : 0; }
};
