// Unicode text in UTF-8, UTF-16LE or UTF-16BE: an item of n bytes (16 unless
// set otherwise) shows the characters its bytes encode, one screen cell per
// byte, so that the cursor stands on a byte as in every other column. A
// character is drawn on the cell of its first byte, a wide one on two cells,
// and the cells of its further bytes are blank. Bytes that encode no
// character (a broken sequence, a lone surrogate, a character cut off by the
// end of the item) and characters the terminal cannot show (controls,
// combining marks, anything when the locale is not a Unicode one) show the
// noprint character.
//
// Typing writes the character's encoding at the cursor, over as many bytes
// as it needs; the bytes of a UTF-8 character typed on the keyboard come one
// at a time and are written when the last one arrives.
#pragma once

#include <cstdint>
#include <string>

#include "datatypes/screen_part.h"

enum class UnicodeEncoding { utf8, utf16le, utf16be };

class Unicode : public ScreenPart {
  public:
    static const TypeInfo typeinfo;     // "Unicode", the family of the three
    static const TypeInfo utf8info;     // "UTF-8"
    static const TypeInfo utf16leinfo;  // "UTF-16LE"
    static const TypeInfo utf16beinfo;  // "UTF-16BE"

    // width and filebytes 16, apart 0, noprint '.'.
    Unicode(DatatypeEditor* editor, UnicodeEncoding encoding);

    const UnicodeEncoding encoding;
    char noprint = '.';  // shown for bytes that show no character

    const TypeInfo* type() const override;
    // Any positive size; UTF-16 items hold whole code units (even sizes).
    int setbytes(int n) override;
    int setbase(int16_t b) override;
    ScreenPart* clone() const override;
    // Printable ASCII, and the bytes of UTF-8 sequences as the keyboard sends them.
    bool acceptschar(int c) override;
    int putkey(unsigned char* bytes, int nbytes, int c, int p) override;
    // The text of an item as format writes it (or typed so) to the item's
    // encoding, as many whole characters as fit: each character from UTF-8
    // (a byte that starts none taken as it is), the blanks after it on its
    // further bytes' cells passed over, and noprint keeping the character
    // the item holds there (out holds the current bytes), so that an
    // edited text leaves the characters it cannot show alone. n returns
    // the characters used.
    int parse(const char* text, unsigned char* out, int& n) override;
    // One character a cell: printable ASCII as itself, noprint for every
    // other character's first cell, blanks after it.
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    std::string getconf() override;
    int setconf(const char* text) override;
    int bytetochar(int i) override { return i; }
    int chartobyte(int p) override { return p; }
    void putitemcells(int64_t o, int row, int x, const char* text, int from, int n,
                      DrawElement element) override;

  protected:
    Unicode(const Unicode& other) = default;

  private:
    // The first byte of the character that byte p belongs to.
    int charstart(const unsigned char* bytes, int nbytes, int p) const;
    // A UTF-8 character typed so far: its bytes, how many it has, and the
    // item position its first byte was typed at (-1: none).
    unsigned char typed[4] = {};
    int typedcount = 0;
    int typedat = -1;
};

// One character decoded from bytes[i ...] (n bytes in all): its code point
// and the bytes it takes; valid false when the bytes there encode none (len
// is then the bytes to pass over, at least 1).
struct DecodedChar {
    char32_t cp = 0;
    int len = 1;
    bool valid = false;
};
DecodedChar decodechar(UnicodeEncoding encoding, const unsigned char* bytes, int n, int i);
// The encoding of cp; 0 bytes for a value that has none (a surrogate, or
// above U+10FFFF).
int encodechar(UnicodeEncoding encoding, char32_t cp, unsigned char out[4]);
// The cells a character takes on the terminal: 1 or 2, or 0 when it cannot
// be shown there (controls, combining marks, an unknown width).
int glyphcells(char32_t cp);
