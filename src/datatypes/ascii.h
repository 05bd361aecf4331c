// Ascii shows one character per byte: bytes of its character set as
// themselves, every other byte as noprint. Several bytes per item make a text
// field of that many characters.
#pragma once

#include "datatypes/screen_part.h"

class Ascii : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "Ascii"

    // width 1, base 256, filebytes 1, apart 0, mode strict, noprint '.'.
    explicit Ascii(DatatypeEditor* editor);

    // Which bytes show as themselves: 0 strict (32..126), 'u' (also
    // 161..255), 'a' (every byte from 32 except 127).
    char mode = 0;
    char noprint = '.';  // shown for a byte outside the character set

    const TypeInfo* type() const override;
    int setbytes(int n) override;
    int setbase(int16_t b) override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    int putkey(unsigned char* bytes, int nbytes, int c, int p) override;
    int parse(const char* text, unsigned char* out, int& n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    std::string getconf() override;
    int setconf(const char* text) override;
    int bytetochar(int i) override;
    int chartobyte(int p) override;
    // Where the terminal takes UTF-8, the upper half is Latin-1 written as
    // UTF-8 (one cell each), 128..159 as noprint: written as they are, a
    // lone byte of 128 or more would begin a broken sequence there and take
    // the cells after it along.
    void putitemcells(int64_t o, int row, int x, const char* text, int from, int n,
                      DrawElement element) override;

  protected:
    Ascii(const Ascii& other) = default;
};

// True when byte c is shown as itself under mode.
bool asciishows(int c, char mode);
