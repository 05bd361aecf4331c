// The least editor a datatype needs in the search tests: no window, no
// dialogs; messages are kept for the test to read.
#pragma once

#include <string>
#include <vector>

#include "datatypes/editor_interface.h"

class QuietEditor : public DatatypeEditor {
  public:
    int64_t size = 0;
    std::vector<std::string> messages;

    int64_t filesize() const override { return size; }
    bool inselection(int64_t) const override { return false; }
    void writescreen(int64_t, const unsigned char*, int) override {}
    void advanceaftertyping() override {}
    int computebytesperline() override { return 16; }
    void redraw() override {}
    void gotooffset(int64_t) override {}
    void message(const char* text) override { messages.emplace_back(text); }
    void bell() override {}
    void putcells(int, int, const char*, int, DrawElement) override {}
    int bytesbasedialog(ScreenPart*, int) override { return 0; }
    int asciidialog(Ascii*, int) override { return 0; }
    int emptydialog(Empty*, int) override { return 0; }
    int sizechoice(ScreenPart*, int, int, const char* const[], const int[], int) override {
        return 0;
    }
    int promptLine(const char*, char*, int, int) override { return -1; }
};
