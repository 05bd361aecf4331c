// Digit shows an unsigned number of any size (least significant byte first)
// in any base from 2 to 36, right-aligned with leading zeros, letters in
// upper case.
#pragma once

#include "datatypes/screen_part.h"

// Characters needed for the largest n-byte number in base b (0 for a base
// outside 2..36 or n <= 0; INT_MAX when the count does not fit an int).
int digits(int n, int b);
// Value of a digit character ('0'..'9', 'a'..'z', 'A'..'Z' give 0..35), -1
// for any other character.
int digitvalue(int c);

class Digit : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "Digit"

    // An n-byte number in base b: width digits(n, b), apart 1.
    Digit(DatatypeEditor* editor, int base, int nbytes);

    const TypeInfo* type() const override;
    int setbytes(int n) override;
    int setbase(int16_t b) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    int parse(const char* text, unsigned char* out, int& n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    int recompute() override;
    int bytetochar(int i) override;
    int chartobyte(int p) override;

  protected:
    Digit(const Digit& other) = default;
    // Keeps pos inside 0..width-1 (width - 1 when outside).
    void clamppos();
};
