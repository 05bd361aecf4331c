// The value inspector of one editor: rows below its data that show the bytes
// at the cursor read as numbers of every size in both byte orders, floats,
// time stamps and a UTF-8 character (editor/inspector_fields.h). It
// remembers what it last wrote of each value, so that after a cursor move
// only the values that changed are written again.
#pragma once

#include <string>
#include <vector>

#include "editor/inspector_layout.h"

class Window;

class Inspector {
  public:
    bool shown = false; // toggleinspector switches it; each editor has its own

    // Takes the inspector's rows out of the rows a window cols wide has
    // for data: all of its layout's rows when at least 3 are left for data,
    // else as many as leave 3 (the rows past them are not shown). Returns
    // the rows taken, 0 while hidden. What was written is forgotten: the
    // window is drawn anew after a layout.
    int reserve(int cols, int rows);
    // Window rows it takes since the last reserve.
    int rows() const { return shownrows; }
    // Draws on win from row top for the bytes at the cursor (available of
    // them before the end of the file): every label and value when whole,
    // else only the values whose text changed.
    void draw(Window& win, int top, const unsigned char* bytes, int available, bool whole);

  private:
    InspectorLayout layout;
    int layoutcols = -1; // the width layout was made for
    int shownrows = 0;
    std::vector<std::string> written; // text of each layout value as last written
};
