// A FileEditor on a temporary file with no window: the screen copy is sized
// as a layout would size it, the bell is counted, the one-line prompt
// answers from a script, and typing moves the cursor on as typing does.
#pragma once

#include <string>

#include "core/pending_message.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "harness/temp_dir.h"

class TestEditor : public FileEditor {
  public:
    // Opens path with bytesperline x lines bytes on the screen, the Ascii
    // column active with the cursor on its first character.
    TestEditor(const std::string& path, int perline = 16, int lines = 4) : FileEditor(path.c_str()) {
        bytesperline = perline;
        shownlines = lines;
        screenbuf.assign(static_cast<size_t>(perline * lines), 0);
        needlayout = false;
        activecolumn()->pos = 0;
        loadscreen();
        clearPendingMessage();
    }

    void bell() override { ++bells; }
    int promptLine(const char* label, char* text, int maxlen, int) override {
        promptlabel = label;
        if (answer.empty()) return -1;
        snprintf(text, static_cast<size_t>(maxlen) + 1, "%s", answer.c_str());
        return 0;
    }
    // The cursor moves one character right, onto the next item after the
    // last character of one.
    void advanceaftertyping() override {
        ScreenPart* c = activecolumn();
        if (c->cursorright() == 0 && cursoroffset + c->filebytes < screenlen) cursoroffset += c->filebytes;
    }

    // Makes d the active column, the cursor on its first character.
    void usecolumn(ScreenPart* d) {
        delete replacecolumn(d, -1);
        activecolumn()->recompute();
        activecolumn()->pos = 0;
        needlayout = false;
    }
    // Types text into the active column at the cursor.
    void type(const std::string& text) {
        for (char ch : text) activecolumn()->typekey(static_cast<unsigned char>(ch));
    }
    // Puts the cursor on file offset o (on the screen), first character.
    void cursorto(int64_t o) {
        cursoroffset = o - screenstart;
        activecolumn()->pos = 0;
    }
    // The whole content as it is now, the screen copy included.
    Bytes content() {
        Bytes b(static_cast<size_t>(mem.filesize));
        if (!b.empty()) getwithflush(0, mem.filesize, b.data());
        return b;
    }

    int bells = 0;
    std::string answer;       // what the prompt returns; empty cancels
    std::string promptlabel;  // the label of the last prompt
};
