// DatatypeEditor is what a datatype sees of the editor that owns it: the view
// state of the screen copy (offsets, sizes, scroll position, the columns), the
// flags a datatype raises to ask for a new layout or a full redraw, and the
// few editor services a datatype calls (writing typed bytes, messages, the
// drawing of characters, the settings dialogs). FileEditor derives from it;
// tests use a fake. Nothing here needs a terminal: drawing goes through
// putcells, which the real editor maps onto its window on the screen.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <vector>

class ScreenPart;
class Ascii;
class Empty;
class BitFlags;

// The colour elements a datatype draws with; the editor maps each onto the
// attribute of the colour element of the same name. changed: an item with
// bytes that differ from the file on disk.
enum class DrawElement { text, selection, cursor, selcursor, cursorpas, spaceafter, changed };

class DatatypeEditor {
  public:
    DatatypeEditor();
    virtual ~DatatypeEditor();
    DatatypeEditor(const DatatypeEditor&) = delete;
    DatatypeEditor& operator=(const DatatypeEditor&) = delete;

    // --- View geometry (window columns) ---
    int viewwidth = 40;   // width of the data area
    int hscroll = 0;      // first virtual column shown; a multiple of scrollstep
    int scrollstep = 20;  // horizontal scroll unit, viewwidth / 8 + 1

    // --- The screen copy ---
    int bytesperline = 1;                // bytes per window row, > 0
    int64_t screenstart = 0;             // file offset of screenbuf[0]
    std::vector<unsigned char> screenbuf; // bytesperline x shown lines bytes
    int screenlen = 0;                   // bytes of screenbuf that hold file data
    int64_t cursoroffset = 0;            // cursor, relative to screenstart
    int64_t lastcursor = 0;              // screen offset that last carried the highlight

    // --- The columns, left to right; the editor owns them ---
    std::vector<std::unique_ptr<ScreenPart>> parts;
    int activepart = 0;  // index into parts of the active column

    // --- Flags a datatype raises ---
    bool needlayout = true;    // lay out the columns again before drawing
    bool screenvalid = false;  // false forces a full redraw

    // --- Services (pure: the editor implements them) ---

    // Current logical size of the file in bytes.
    virtual int64_t filesize() const = 0;
    // True when the file offset lies in the selection.
    virtual bool inselection(int64_t fileoffset) const = 0;
    // True when some of screen bytes [o, o + n) differ from the file on disk
    // (an editor that does not tell: never).
    virtual bool changedat(int64_t /*o*/, int64_t /*n*/) { return false; }
    // Writes n bytes at screen offset o into screenbuf with an undo record
    // and redraws them in every column.
    virtual void writescreen(int64_t o, const unsigned char* bytes, int n) = 0;
    // Moves the cursor one character to the right after typing.
    virtual void advanceaftertyping() = 0;
    // Bytes per line for the current columns; 0 when they cannot fit.
    virtual int computebytesperline() = 0;
    // Redraws the whole window now.
    virtual void redraw() = 0;
    // Puts the cursor on the item holding the file offset (moving the screen
    // when needed).
    virtual void gotooffset(int64_t fileoffset) = 0;
    // Shows text on the message line.
    virtual void message(const char* text) = 0;
    // Sounds the terminal bell.
    virtual void bell() = 0;
    // Writes n bytes of text at window row and column with the element's
    // attribute; the caller has already cut them to the visible area. The
    // text is one byte a cell but for the text columns' glyphs, which come
    // as UTF-8 (putitemcells).
    virtual void putcells(int row, int col, const char* text, int n, DrawElement element) = 0;

    // --- Dialogs a datatype opens (the user-interface layer builds them) ---

    // The bytes-and-base dialog; flag 1: an existing datatype, 0: a new one.
    virtual int bytesbasedialog(ScreenPart* d, int flag) = 0;
    virtual int asciidialog(Ascii* d, int flag) = 0;
    virtual int emptydialog(Empty* d, int flag) = 0;
    // The BitFlags dialog: its bits' labels; flag 0 for a new datatype.
    virtual int bitflagsdialog(BitFlags* d, int flag) = 0;
    // The size-choice dialog: n (label, size) pairs; takelabel makes the
    // chosen label the user label. Returns the chosen size, 0 when cancelled.
    virtual int sizechoice(ScreenPart* d, int flag, int n, const char* const labels[],
                           const int sizes[], int takelabel) = 0;
    // One-line prompt: edits text (at most maxlen characters) in an entry of
    // the given width. Returns -1 on cancel or Escape.
    virtual int promptLine(const char* label, char* text, int maxlen, int width) = 0;

    // --- Helpers over the fields above ---

    // printf-style message (cut to 200 characters).
    void messagef(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The active column; null when there is none.
    ScreenPart* activecolumn() const;
    // Index of column c in parts, -1 when it is not a column.
    int columnindex(const ScreenPart* c) const;
    // File offset of the item under the cursor in the active column.
    int64_t cursoritemoffset() const;
    // Puts d in place of the column at index (-1: the active one) and returns
    // the old column, no longer owned by the editor; none for a bad index.
    ScreenPart* replacecolumn(ScreenPart* d, int index);
};
