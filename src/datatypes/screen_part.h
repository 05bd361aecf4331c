// ScreenPart is the abstract datatype and screen column: it knows how many
// bytes of the file make one item (filebytes), how one item is written as a
// fixed number of characters (width) and read back, and how a column of such
// items is drawn in its editor's window. Composed datatypes nest ScreenParts
// as members. A ScreenPart owns its label, its filter chain and (in the
// composed kinds) its members; it never owns its editor or its parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/editor_interface.h"
#include "datatypes/filter.h"

// The static descriptor of a datatype class: the name shown to the user and
// written in datatype files, and the class it descends from. Descriptors are
// compared by identity, never by text.
struct TypeInfo {
    const char* name;
    const TypeInfo* super;  // none for ScreenPart
};

// True when t is u or one of u's descendants (following super from t).
bool isa(const TypeInfo* t, const TypeInfo* u);

// Set by datatypes when the message line must show the active datatype's
// label again; the editor clears it after showing it.
extern bool labelchanged;

// Largest item a datatype accepts, on either side of its filters, and the
// widest item text. Sizes beyond these are refused so that no size, width or
// offset sum can overflow 32 bits, whatever a datatype file asks for.
inline constexpr int32_t maxitembytes = 1 << 22;
inline constexpr int32_t maxitemwidth = 1 << 25;
// Largest apart or spaceafter accepted from outside input.
inline constexpr int32_t maxgap = 1 << 12;
// Longest filter chain a datatype accepts.
inline constexpr int maxfilters = 64;

class ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "ScreenPart"

    // width characters per item, base, filebytes per item; pos = width,
    // savedpos = width - 1, spaceafter 1, no label, an empty chain.
    ScreenPart(DatatypeEditor* editor, int width, int base, int filebytes, int left = 0,
               int top = 0, int apart = 1);
    ScreenPart& operator=(const ScreenPart&) = delete;

    DatatypeEditor* const editor;  // the owning editor; never changes
    ScreenPart* parent = nullptr;  // the composed datatype holding this one; none for a column
    int32_t left;        // column: window column where it starts. Members: unused
    int32_t top;         // column: window row of the first line (0). Member: char offset in parent
    int32_t spaceafter;  // blanks after the column, or after the member inside its record
    int32_t width;       // characters per item, >= 0
    int32_t apart;       // blanks between two items of the column
    int32_t filebytes;   // file-side bytes per item (before the filters)
    int32_t pos;         // cursor character in the item; width while passive
    // Column: the pos drawcursor last told cursormoved, -1 when it must be
    // told again (a composed column's tree changed). Drawing the cursor where
    // it stood keeps the active member a procedure chose (uplevel).
    int32_t announcedpos = -1;
    int32_t savedpos;    // column: pos kept while passive. Member: byte offset in parent
    int32_t base;        // number base 2..36; 256 Ascii; composed: last setactive index
    char labeltext[80];  // label shown on the message line, at most 79 characters
    std::string label;   // user-given label, empty for none; while set makelabel keeps labeltext
    // The filter chain in file-to-datatype order; the datatype owns them.
    std::vector<std::unique_ptr<Filter>> filters;
    int firstfilter() const { return 0; }
    int endfilter() const { return static_cast<int>(filters.size()); }

    // --- Virtual operations, in declaration order ---

    virtual const TypeInfo* type() const;
    // Change screenbytes to n; <= 0 refuses. n = -1 asks whether the size can
    // change (> 0: yes). Base: -1.
    virtual int setbytes(int n);
    // Change base; -1 asks for the current base; <= 0 refuses. Base: -1.
    virtual int setbase(int16_t b);
    // Open the settings dialog; flag 1: the datatype already shows, 0: new.
    // Base: the bytes-and-base dialog.
    virtual int configure(int flag);
    virtual ~ScreenPart();
    // Deep copy (members, filters, label); parent none.
    virtual ScreenPart* clone() const = 0;
    // May character c be typed into this datatype.
    virtual bool acceptschar(int c) = 0;
    // Put c at character p of the item whose datatype-side bytes are given;
    // 0 = done, nonzero = refused (bytes unchanged). Base: format, replace,
    // parse.
    virtual int putkey(unsigned char* bytes, int nbytes, int c, int p);
    // Text of one item (at most n characters, not necessarily terminated) to
    // screenbytes() bytes at out; n returns the characters used. Result: bytes
    // produced, <= 0 on failure.
    virtual int parse(const char* text, unsigned char* out, int& n);
    // Characters used. Base: parsefixed, then n.
    virtual int parsetext(const char* text, unsigned char* out, int n);
    // Base: nothing.
    virtual void parsefixed(const char* text, unsigned char* out, int n);
    // Write the width characters of one item from its datatype-side bytes
    // (nbytes of them); no terminating zero.
    virtual int format(const unsigned char* bytes, char* out, int nbytes) = 0;
    // The cursor now stands on character p of the item. Base: nothing.
    virtual void cursormoved(int p);
    // Rebuild labeltext.
    virtual void makelabel();
    // The member under character p with its character and byte offsets inside
    // the item; none (base) when there is none.
    virtual ScreenPart* memberat(int& charoff, int& byteoff, int p);
    // Recompute width and sizes after a change; > 0 on success, <= 0 when the
    // datatype cannot hold its new shape. Base: setscreenbytes(screenbytes()).
    virtual int recompute();
    // The conf string. Base: empty.
    virtual std::string getconf();
    // Apply a conf string; < 0 refuses. Base: 0.
    virtual int setconf(const char* text);
    // Character of datatype-side byte i; -1 when bytes do not map to characters.
    virtual int bytetochar(int i);
    // Datatype-side byte under character p; -1 when not possible.
    virtual int chartobyte(int p);
    // Writes n cells, from cell from on, of the text of the item at screen
    // offset o (as the drawing made it: formatted, blank or "X") at window
    // row and column x. Base: the text's bytes, one a cell. Datatypes whose
    // characters take several bytes, or two cells, draw their own.
    virtual void putitemcells(int64_t o, int row, int x, const char* text, int from, int n,
                              DrawElement element);

    // --- Sizes and the filter chain (screen_part_filters.cpp) ---

    // Datatype-side item size: the last filter's screenbytes, else filebytes.
    int screenbytes() const;
    // Give the chain a new datatype-side size n and derive filebytes. Returns
    // the new filebytes, -1 when a filter refuses (needlayout set on change).
    int setscreenbytes(int n);
    // Run the chain file side to datatype side; n in: file bytes, out: used.
    // Returns the datatype-side bytes written to out.
    int filterread(const unsigned char* in, int& n, unsigned char* out);
    // Run the chain datatype side to file side; inout holds the current file
    // bytes and receives the new ones. Returns the file-side byte count.
    int filterwrite(const unsigned char* in, int& n, unsigned char* inout);
    // Append f and propagate sizes. Returns the chain length, or -1 (f is then
    // destroyed and the sizes restored).
    int addfilter(Filter* f);
    // Append f without propagating sizes. Returns the chain length.
    int pushfilter(Filter* f);
    // Remove the last filter (when label is given it must match). 0 done, -1
    // no such filter, -2 the sizes cannot go back, -3 wantaway refused.
    int removelastfilter(const char* label = nullptr);
    // Append clones of other's filters, attached to this datatype.
    void copyfilters(const ScreenPart& other);

    // --- Items ---

    // Text of one item from its file bytes (filebytes of them); width chars.
    int formatitem(const unsigned char* filebytes, char* out);
    // Text of one item into its file bytes (which hold the current bytes);
    // n in: characters offered, out: used. Result: characters used, 0 fail.
    int parseitem(const char* text, unsigned char* filebytes, int& n);
    // Several whole items to text, apart blanks after each; returns the
    // characters written.
    int formatitems(const unsigned char* bytes, char* out, int nbytes);
    // Text of several items to file bytes at out (which holds capacity
    // bytes); returns the bytes produced.
    int parseitems(const char* text, unsigned char* out, int n, int capacity = INT32_MAX);

    // --- Editing and the cursor (this datatype as the active column) ---

    // Type c at the cursor. 1 = changed, -1 = refused.
    int typekey(int c);
    // Move pos left: 1, or 0 after wrapping to width - 1.
    int cursorleft();
    // Move pos right: the new pos, 0 after wrapping.
    int cursorright();
    // Normalise pos and scroll the view so the cursor is visible.
    void showcursor();
    // The hscroll that makes character p of the item at screen offset o
    // visible (the current one when it already is).
    int scrollfor(int64_t o, int p) const;
    // Window columns the whole column takes, spaceafter included.
    int columnwidth() const;

    // --- Drawing (o: offset relative to screenstart, r: window row) ---

    void drawrange(int64_t o, int64_t n);
    void drawrow(int r);
    void drawupto(int64_t o);
    void drawcursor(int64_t o);
    void erasecursor();

    // --- The datatype tree ---

    ScreenPart* root();
    // Descend from this column with memberat at pos.
    ScreenPart* activedatatype();
    // Descend from here with memberat at p, summing offsets.
    ScreenPart* leafat(int& charoff, int& byteoff, int p);
    // File-side byte offset of this member inside its column's item.
    int itemoffset();
    // Same type name, filebytes, base and equal filters.
    bool sametype(ScreenPart* other);
    // Write count bytes in t's datatype-side form into t's part of the item
    // whose file bytes are given. Returns count, or -1.
    int putatmember(ScreenPart* t, unsigned char* filebytes, const unsigned char* bytes,
                    int count);

    bool isa(const TypeInfo& t) const { return ::isa(type(), &t); }

  protected:
    // Copies geometry, base and label; clones the filters; parent none.
    ScreenPart(const ScreenPart& other);
    // labeltext = the base label (type, base suffix, filebytes, filter labels)
    // unless a user label is set.
    void makebaselabel();
    // Appends " <label>" of every filter to labeltext (cut to 79).
    void appendfilterlabels();
    // Sets labeltext from text, cut to 79 characters.
    void setlabeltext(const char* text);

  private:
    // Draws the item starting at screen offset o with element el, cut to the
    // visible area; formats it only when some of it is visible.
    void drawitem(int64_t o, DrawElement el);
    // Writes the apart blanks after the item at o, inside the column only.
    void drawapart(int64_t o);
    // The text an item at screen offset o shows (formatted, blanks or "X").
    void itemtext(int64_t o, char* out);
    // Screen offset of the start of the item that holds screen offset o.
    int64_t itemstart(int64_t o) const;
    // Window row and virtual character column of the item at o.
    void itemplace(int64_t o, int& row, int& col) const;
};

// After d's filebytes changed by change, each ancestor sets its screenbytes
// to screenbytes + change and passes its own change of filebytes on. Returns
// 1 when the column was reached, -1 (after that ancestor's recompute) when an
// ancestor refuses.
int growsizeup(ScreenPart* d, int change);
