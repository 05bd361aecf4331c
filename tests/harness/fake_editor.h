// The DatatypeEditor of tests and benchmarks, without a terminal: the "file"
// is a byte vector that is also the screen copy (or only a size, for searches
// over a store), drawing goes into a grid of characters with the element of
// each cell, and messages, bells and prompts are recorded or answered from a
// queue. The BitFlags dialog can be played by a function of the test's.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "datatypes/editor_interface.h"
#include "datatypes/screen_part.h"

class FakeEditor : public DatatypeEditor {
  public:
    explicit FakeEditor(int rows = 4, int cols = 80) : rows(rows), cols(cols) {
        viewwidth = cols;
        clearscreen();
    }

    // The file: bytes shown from offset 0, screenbuf holding all of them.
    void setfile(const std::vector<unsigned char>& bytes, int perline) {
        file = bytes;
        size = static_cast<int64_t>(file.size());
        bytesperline = perline;
        screenbuf.assign(static_cast<std::size_t>(perline) * rows, 0);
        std::memcpy(screenbuf.data(), file.data(), std::min(file.size(), screenbuf.size()));
        screenlen = static_cast<int>(std::min(file.size(), screenbuf.size()));
    }
    void setfile(const std::string& text, int perline) {
        setfile(std::vector<unsigned char>(text.begin(), text.end()), perline);
    }
    // Adds a column (the editor owns it) and makes it active.
    ScreenPart* addcolumn(ScreenPart* d) {
        parts.emplace_back(d);
        activepart = static_cast<int>(parts.size()) - 1;
        d->recompute();
        return d;
    }
    void clearscreen() { grid.assign(rows, std::string(static_cast<std::size_t>(cols), ' ')); }
    std::string row(int r) const { return grid.at(r); }

    int64_t filesize() const override { return size; }
    bool inselection(int64_t o) const override { return o >= selfrom && o < selto; }
    void writescreen(int64_t o, const unsigned char* bytes, int n) override {
        std::memcpy(screenbuf.data() + o, bytes, static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            if (screenstart + o + i < int64_t(file.size())) file[screenstart + o + i] = bytes[i];
        for (auto& p : parts) p->drawrange(o, n);
    }
    void advanceaftertyping() override { ++advances; }
    int computebytesperline() override { return fits ? bytesperline : 0; }
    void redraw() override { ++redraws; }
    void gotooffset(int64_t o) override {
        lastgoto = o;
        cursoroffset = o - screenstart;
    }
    void message(const char* text) override { messages.push_back(text); }
    void bell() override { ++bells; }
    void putcells(int r, int c, const char* text, int n, DrawElement el) override {
        for (int i = 0; i < n; ++i) {
            if (r < 0 || r >= rows || c + i < 0 || c + i >= cols) {
                ++offscreen;
                continue;
            }
            grid[r][c + i] = text[i];
            lastelement = el;
        }
    }
    int bytesbasedialog(ScreenPart*, int) override { return 0; }
    int asciidialog(Ascii*, int) override { return 0; }
    int emptydialog(Empty*, int) override { return 0; }
    int bitflagsdialog(BitFlags* d, int flag) override {
        return bitflagsanswer ? bitflagsanswer(this, d, flag) : -1;
    }
    int sizechoice(ScreenPart*, int, int, const char* const[], const int[], int) override {
        return 0;
    }
    int promptLine(const char*, char* text, int maxlen, int) override {
        if (answers.empty()) return -1;
        std::snprintf(text, static_cast<std::size_t>(maxlen) + 1, "%s", answers.front().c_str());
        answers.pop_front();
        return 0;
    }

    std::string lastmessage() const { return messages.empty() ? "" : messages.back(); }

    int rows, cols;
    std::vector<unsigned char> file;
    int64_t size = 0;  // the file size: file.size() after setfile
    // What the BitFlags dialog does; null: it refuses (-1).
    int (*bitflagsanswer)(DatatypeEditor* e, BitFlags* d, int flag) = nullptr;
    std::vector<std::string> grid;
    std::vector<std::string> messages;
    std::deque<std::string> answers;  // what promptLine answers, in order
    DrawElement lastelement = DrawElement::text;
    int64_t selfrom = 0, selto = 0;   // the selection [from, to)
    int64_t lastgoto = -1;
    int bells = 0, redraws = 0, advances = 0, offscreen = 0;
    bool fits = true;  // computebytesperline succeeds
};
