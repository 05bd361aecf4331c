// The FileEditor of the editing benchmarks: a window of perLine bytes by
// lines rows that is never drawn, its first column active, no bell.
#pragma once

#include <string>

#include "editor/file_editor.h"

class UndrawnEditor : public FileEditor {
  public:
    UndrawnEditor(const std::string& path, int perLine, int lines) : FileEditor(path.c_str()) {
        bytesperline = perLine;
        shownlines = lines;
        screenbuf.assign(static_cast<size_t>(perLine) * lines, 0);
        needlayout = false;
        activepart = 0;
    }
    void bell() override {}
};
