// Empty hides the bytes of its items behind a fixed text (showas); it is a
// placeholder for parts of a record nobody needs to read.
#pragma once

#include "datatypes/screen_part.h"

class Empty : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "Empty"

    // nbytes per item shown as text (width = its length).
    Empty(DatatypeEditor* editor, int nbytes, const char* showas = "#");

    std::string showas;  // the text of every item; width is its length

    const TypeInfo* type() const override;
    int setbytes(int n) override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    void parsefixed(const char* text, unsigned char* out, int n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    void makelabel() override;
    std::string getconf() override;
    int setconf(const char* text) override;

  protected:
    Empty(const Empty& other) = default;
};
