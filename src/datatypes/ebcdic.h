// Text in EBCDIC. ebcdicascii treats the file as EBCDIC: it shows each byte
// through the EBCDIC-to-ASCII table and stores typed characters through its
// inverse. asciiebcdic does the same with the two tables exchanged. Both keep
// the Ascii character sets, noprint and conf text.
#pragma once

#include <array>

#include "datatypes/ascii.h"

// EBCDIC to ASCII and its inverse; both are permutations of 0..255.
using ByteTable = std::array<unsigned char, 256>;
extern const ByteTable ebcdictoascii;
extern const ByteTable asciitoebcdic;

// An Ascii whose bytes go through a fixed pair of tables: shown holds the
// character displayed for a byte, stored the byte written for a character.
class TranslatedAscii : public Ascii {
  public:
    int putkey(unsigned char* bytes, int nbytes, int c, int p) override;
    int parse(const char* text, unsigned char* out, int& n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;

  protected:
    TranslatedAscii(DatatypeEditor* editor, const unsigned char* shown,
                    const unsigned char* stored);
    TranslatedAscii(const TranslatedAscii&) = default;

  private:
    const unsigned char* shown;   // byte -> character shown
    const unsigned char* stored;  // character typed -> byte stored
};

class ebcdicascii : public TranslatedAscii {
  public:
    static const TypeInfo typeinfo;  // "ebcdic2ascii"
    explicit ebcdicascii(DatatypeEditor* editor);
    const TypeInfo* type() const override;
    ScreenPart* clone() const override;

  private:
    ebcdicascii(const ebcdicascii&) = default;
};

class asciiebcdic : public TranslatedAscii {
  public:
    static const TypeInfo typeinfo;  // "ascii2ebcdic"
    explicit asciiebcdic(DatatypeEditor* editor);
    const TypeInfo* type() const override;
    ScreenPart* clone() const override;

  private:
    asciiebcdic(const asciiebcdic&) = default;
};
