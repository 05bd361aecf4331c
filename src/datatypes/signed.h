// Signed shows a two's-complement integer of any size (least significant
// byte first) in any base: a sign place ('-' or '0') followed by the
// magnitude with leading zeros.
#pragma once

#include <vector>

#include "datatypes/bignum.h"
#include "datatypes/digit.h"

class Signed : public Digit {
  public:
    static const TypeInfo typeinfo;  // "Signed"

    // Base 10, 4 bytes, apart 1, width 11.
    explicit Signed(DatatypeEditor* editor);

    int32_t flags = 0;  // always 0
    // 2^(8n) for n = screenbytes: n + 1 bytes, all 0 but the last, which is
    // 1. Rebuilt by recompute whenever the size changes.
    std::vector<unsigned char> modulus;

    const TypeInfo* type() const override;
    int setbase(int16_t b) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    int parse(const char* text, unsigned char* out, int& n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    int recompute() override;

  private:
    Signed(const Signed&) = default;
    void rebuildmodulus();
    BigNumber modulusnumber();
};
