// Float shows IEEE floating-point numbers of 4 bytes (float), 8 bytes
// (double), 12 and 16 bytes (the x87 80-bit extended format in the first 10
// bytes). The size picks the width and the two printf/scanf formats.
#pragma once

#include "datatypes/screen_part.h"

// One row of the size table: the item size, the width and the formats.
struct FloatLayout {
    int bytes;
    int width;
    const char* parseformat;
    const char* displayformat;
};

// The layout for an item size; null for a size Float does not hold.
const FloatLayout* floatlayout(int bytes);

// The x87 80-bit extended value in the 10 bytes at x87, and back. On a
// platform whose long double is that format these are plain copies.
long double x87tolongdouble(const unsigned char* x87);
void longdoubletox87(long double v, unsigned char* x87);

class Float : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "Float"

    // 4 bytes, width 13, base 0, apart 1.
    explicit Float(DatatypeEditor* editor);

    const FloatLayout* layout;  // the row of the current size; never null

    const TypeInfo* type() const override;
    // -1: 1 (the size can change); 4, 8, 12 or 16: the new size; else -1.
    int setbytes(int n) override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    int parsetext(const char* text, unsigned char* out, int n) override;
    // "Error" (result -1) when given fewer bytes than the size.
    int format(const unsigned char* bytes, char* out, int nbytes) override;

  private:
    Float(const Float&) = default;
};
