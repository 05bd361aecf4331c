// Duplicate hands the datatype `times` copies of the same file bytes, so one
// stretch of the file can be shown several ways inside one record. An edit
// in any copy reaches the file.
#pragma once

#include "datatypes/filter.h"

class Duplicate : public Filter {
  public:
    // times copies for a datatype-side item of screenbytes; failed when
    // times < 1 or screenbytes is not a positive multiple of times.
    Duplicate(int screenbytes, int times);

    int32_t times;  // copies handed to the datatype

    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    // The first copy that differs from the file bytes goes to the file; when
    // all copies but the last equal them, the last one.
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    int screentofile(int i) override;
    int filetoscreen(int i) override;

    // Registry constructor: times is the number in the conf text.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Duplicate(const Duplicate&) = default;
    // failed, or filebytes = screenbytes / times.
    void checksizes();
};
