// ScreenPart: the base behaviour of every virtual operation, items to text and
// back, typing, the cursor, labels and the tree navigation. Drawing is in
// screen_part_draw.cpp, the filter chain in screen_part_filters.cpp.
#include "datatypes/screen_part.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datatypes/composed.h"
#include "datatypes/scratch.h"

// Carries what the datatypes have in common. File bytes pass through filterread and format to
// become text, and text returns through parse and filterwrite; without filters, items are
// formatted and parsed directly. Typing joins both directions: it formats the item, replaces one
// character, parses the result and hands the bytes to the editor. The column pos links typing,
// scrolling and the search for the nested part under the cursor, while the parent links lead back
// up to the root.
bool labelchanged = false;

const TypeInfo ScreenPart::typeinfo = {"ScreenPart", nullptr};

// Compares addresses, so a type must have exactly one TypeInfo object. A null t gives false.
bool isa(const TypeInfo* t, const TypeInfo* u) {
    for (; t; t = t->super)
        if (t == u) return true;
    return false;
}

// pos starts one past the last column, which is no valid position; showcursor then falls back to
// savedpos, the last column.
ScreenPart::ScreenPart(DatatypeEditor* editor, int width, int base, int filebytes, int left,
                       int top, int apart)
    : editor(editor), left(left), top(top), spaceafter(1), width(width), apart(apart),
      filebytes(filebytes), pos(width), savedpos(width - 1), base(base) {
    labeltext[0] = 0;
}

// The copy has no parent, so it stands outside the tree until someone links it in. It keeps the
// same editor but gets its own filters.
ScreenPart::ScreenPart(const ScreenPart& other)
    : editor(other.editor), parent(nullptr), left(other.left), top(other.top),
      spaceafter(other.spaceafter), width(other.width), apart(other.apart),
      filebytes(other.filebytes), pos(other.pos), savedpos(other.savedpos), base(other.base),
      label(other.label) {
    std::memcpy(labeltext, other.labeltext, sizeof labeltext);
    if (!label.empty()) setlabeltext(label.c_str());
    copyfilters(other);
}

ScreenPart::~ScreenPart() = default;

const TypeInfo* ScreenPart::type() const { return &typeinfo; }
int ScreenPart::setbytes(int) { return -1; }
int ScreenPart::setbase(int16_t) { return -1; }
int ScreenPart::configure(int flag) { return editor->bytesbasedialog(this, flag); }

int ScreenPart::putkey(unsigned char* bytes, int nbytes, int c, int p) {
    if (p < 0 || p >= width) return 1;
    // The spare room also holds the terminator written at text[width].
    Scratch<char> text(static_cast<std::size_t>(width) + 101);
    format(bytes, text, nbytes);
    text[p] = static_cast<char>(c);
    text[width] = 0;
    // Parse into a copy so that a refused text leaves the item as it was.
    int sb = std::max(screenbytes(), nbytes);
    // Sized for the larger count, because nbytes are copied in while parse may fill screenbytes().
    Scratch<unsigned char> copy(static_cast<std::size_t>(sb) + 100);
    std::memcpy(copy.data(), bytes, static_cast<std::size_t>(nbytes));
    int n = width;
    if (parse(text, copy, n) <= 0) return 1;
    std::memcpy(bytes, copy.data(), static_cast<std::size_t>(nbytes));
    return 0;
}

// parse, parsetext and parsefixed form a ladder, and a subclass overrides the step that suits it.
// parse returns bytes and sets n to the characters used, parsetext returns the characters used,
// and parsefixed returns nothing, so all n characters count as used.
int ScreenPart::parse(const char* text, unsigned char* out, int& n) {
    n = parsetext(text, out, n);
    return screenbytes();
}

int ScreenPart::parsetext(const char* text, unsigned char* out, int n) {
    parsefixed(text, out, n);
    return n;
}

void ScreenPart::parsefixed(const char*, unsigned char*, int) {}
void ScreenPart::cursormoved(int) {}
void ScreenPart::makelabel() { makebaselabel(); }
ScreenPart* ScreenPart::memberat(int&, int&, int) { return nullptr; }
int ScreenPart::recompute() { return setscreenbytes(screenbytes()); }
std::string ScreenPart::getconf() { return std::string(); }
int ScreenPart::setconf(const char*) { return 0; }
int ScreenPart::bytetochar(int) { return -1; }
int ScreenPart::chartobyte(int) { return -1; }

// --- Labels ---

void ScreenPart::setlabeltext(const char* text) {
    std::snprintf(labeltext, sizeof labeltext, "%s", text);
}

void ScreenPart::appendfilterlabels() {
    for (auto& f : filters) {
        std::size_t used = std::strlen(labeltext);
        // Stops when there is room for the terminator alone; a label that fits in part is cut by
        // snprintf.
        if (used + 1 >= sizeof labeltext) break;
        std::snprintf(labeltext + used, sizeof labeltext - used, " %s", f->label.c_str());
    }
}

// Returns either a literal or buf, so buf has to outlive the use of the result.
static const char* basesuffix(int base, char* buf, std::size_t size) {
    switch (base) {
    case 0:
    case 256: return "";
    case 2: return "-Bin";
    case 8: return "-Oct";
    case 10: return "-Dec";
    case 16: return "-Hex";
    default: std::snprintf(buf, size, "-%d", base); return buf;
    }
}

void ScreenPart::makebaselabel() {
    // A label of the part's own takes precedence. Otherwise base 16, 4 file bytes and a filter
    // labelled "r1" give the type name followed by "-Hex 4 r1".
    if (!label.empty()) return;
    char buf[16];
    std::snprintf(labeltext, sizeof labeltext, "%s%s %d", type()->name,
                  basesuffix(base, buf, sizeof buf), filebytes);
    appendfilterlabels();
}

// --- Items to text and back ---

int ScreenPart::formatitem(const unsigned char* bytes, char* out) {
    if (filters.empty()) return format(bytes, out, filebytes);
    int sb = screenbytes();
    // A negative size means the chain has no usable layout, so the field is blanked instead of
    // showing stale characters.
    if (sb < 0 || filebytes < 0) {
        std::memset(out, ' ', static_cast<std::size_t>(std::max(width, 0)));
        return -1;
    }
    // Cleared so that bytes the filters leave unwritten do not show as garbage.
    Scratch<unsigned char> data(static_cast<std::size_t>(sb) + 100, true);
    int n = filebytes;
    filterread(bytes, n, data);
    return format(data, out, sb);
}

// Parses text into the file bytes at fb through the chain: the current bytes
// are read first so that bytes the filters drop or keep are known. Returns
// the file bytes written (0 when parse failed); n becomes the characters used.
static int parsethroughchain(ScreenPart* d, const char* text, unsigned char* fb, int& n) {
    int sb = d->screenbytes();
    if (sb < 0 || d->filebytes < 0) return 0;
    Scratch<unsigned char> data(static_cast<std::size_t>(sb) + 100, true);
    int m = d->filebytes;
    d->filterread(fb, m, data);
    int k = d->parse(text, data, n);
    if (k <= 0) return 0;
    int len = k;
    int written = d->filterwrite(data, len, fb);
    // When filterwrite lowers len, the characters used shrink in proportion: 12 characters parsed
    // to 4 bytes, of which 2 were taken, count as 6.
    n = static_cast<int>(static_cast<int64_t>(n) * len / k);
    return written;
}

// Returns characters, not bytes, and 0 on failure. n may have changed even then.
int ScreenPart::parseitem(const char* text, unsigned char* fb, int& n) {
    if (filters.empty()) return parse(text, fb, n) > 0 ? n : 0;
    return parsethroughchain(this, text, fb, n) > 0 ? n : 0;
}

int ScreenPart::formatitems(const unsigned char* bytes, char* out, int nbytes) {
    // A size of 0 would keep the loop below from advancing.
    if (filebytes <= 0) return 0;
    int t = 0;
    // Formats whole items only: 10 bytes of a 4-byte item give two items, and the last 2 bytes are
    // left out. out needs width + apart characters for each item and gets no terminator.
    for (int b = 0; nbytes - b >= filebytes; b += filebytes) {
        formatitem(bytes + b, out + t);
        if (apart > 0) std::memset(out + t + width, ' ', static_cast<std::size_t>(apart));
        t += width + apart;
    }
    return t;
}

int ScreenPart::parseitems(const char* text, unsigned char* out, int n, int capacity) {
    int t = 0, total = 0;
    // Room for a complete item is required before parsing, so out is not filled past capacity by a
    // partial fit.
    while (t < n && filebytes > 0 && total + filebytes <= capacity) {
        int m = std::min(n - t, width);
        int produced;
        if (filters.empty())
            produced = std::min(parse(text + t, out + total, m), filebytes);
        else
            produced = parsethroughchain(this, text + t, out + total, m);
        // The second test stops a step that would not move forward and so would loop forever.
        if (produced < 1 || m + apart <= 0) break;
        total += produced;
        // m now holds the characters used, so the step skips the item and the gap that formatitems
        // put after it: 13 used and apart 1 advance by 14.
        t += m + apart;
    }
    return total;
}

// --- Typing and the cursor ---

int ScreenPart::typekey(int c) {
    if (!acceptschar(c) || filebytes <= 0) return -1;
    // Rounds down to the start of the item: offset 10 with 4-byte items gives 8.
    int64_t s = (editor->cursoroffset / filebytes) * filebytes;
    // The whole item must lie inside the file, and by the next test inside the screen buffer too.
    if (s < 0 || editor->screenstart + s + filebytes > editor->filesize()) return -1;
    if (s + filebytes > static_cast<int64_t>(editor->screenbuf.size())) return -1;
    unsigned char* item = editor->screenbuf.data() + s;
    int sb = screenbytes();
    if (sb <= 0) return -1;
    Scratch<unsigned char> data(static_cast<std::size_t>(sb) + 101, true);
    int n = filebytes;
    filterread(item, n, data);
    // All work so far is on a copy, so a refused key leaves the buffer unchanged.
    if (putkey(data, sb, c, pos) != 0) return -1;
    if (filters.empty()) {
        editor->writescreen(s, data, filebytes);
    } else {
        Scratch<unsigned char> copy(static_cast<std::size_t>(filebytes) + 30);
        // Starts from the current file bytes, since a filter's write may keep some of them.
        std::memcpy(copy.data(), item, static_cast<std::size_t>(filebytes));
        int len = sb;
        filterwrite(data, len, copy);
        editor->writescreen(s, copy, filebytes);
    }
    editor->advanceaftertyping();
    return 1;
}

// Returns 1 while the cursor stays in the item and 0 when it wraps to the last column, which tells
// the caller to step to the previous item.
int ScreenPart::cursorleft() {
    if (width <= 0) {
        pos = 0;
        return 0;
    }
    if (pos > 0 && pos <= width) {
        --pos;
        return 1;
    }
    pos = width - 1;
    return 0;
}

// Returns the new column, so 0 means it wrapped and the next item is due.
int ScreenPart::cursorright() {
    if (width <= 0) {
        pos = 0;
        return 0;
    }
    pos = (pos + 1) % width;
    if (pos < 0) pos = 0;
    return pos;
}

// With 16 bytes per line, 4-byte items, width 13, apart 1 and spaceafter 1, this gives 4 * 14 + 1
// = 57.
int ScreenPart::columnwidth() const {
    if (filebytes <= 0) return spaceafter;
    return (editor->bytesperline / filebytes) * (width + apart) + spaceafter;
}

int ScreenPart::scrollfor(int64_t o, int p) const {
    const DatatypeEditor& e = *editor;
    int L = std::max(e.bytesperline, 1);
    int fb = std::max(filebytes, 1);
    // The cursor's column from the part's left edge: offset 20 on 16-byte lines with 4-byte items
    // is item 1 of its line, so p = 3 and a step of 14 give 17.
    int c = p + static_cast<int>((o % L) / fb) * (width + apart);
    int h = e.hscroll, w = e.viewwidth, s = std::max(e.scrollstep, 1);
    int index = e.columnindex(this);
    int S = index > 0 ? e.parts[index - 1]->spaceafter : 0;
    int firstleft = e.parts.empty() ? left : e.parts[0]->left;
    int nh = h;
    if (h - left - c > 0) {
        // The cursor is left of the view, so scroll back in whole steps until it shows: h = 40,
        // cursor column 25 and s = 8 give 40 - 8 * 2 = 24.
        nh = h - s * ((h - left - c) / s + 1);
        if (firstleft >= nh && nh < w) nh = 0;
        // If the view would begin inside the gap before this part, it starts at the part itself.
        if (0 < left - nh && left - nh <= S) nh = left;
    } else if (int edge = c + left - h - w; edge >= 0) {
        // The cursor is at or past the right edge. With edge = 5 and s = 8 one step is enough, as
        // it brings the cursor 3 columns inside.
        nh = h + s * ((edge + 1) / s + 1);
        if (0 < left - nh && left - nh <= S) nh = left;
    } else if (0 < left - h && left - h <= S) {
        nh = left;
    }
    return std::max(nh, 0);
}

void ScreenPart::showcursor() {
    // Repairs a column outside the item, such as the initial pos. A width of 0 yields -1 here,
    // which the next line turns into 0.
    if (pos < 0 || pos >= width) pos = (savedpos >= 0 && savedpos < width) ? savedpos : width - 1;
    if (pos < 0) pos = 0;
    DatatypeEditor& e = *editor;
    int nh = scrollfor(e.cursoroffset, pos);
    if (nh != e.hscroll) {
        e.hscroll = nh;
        // A new scroll position makes the whole picture stale, so it is marked for redrawing;
        // otherwise drawing the cursor in each part is enough.
        e.screenvalid = false;
    } else {
        for (auto& part : e.parts) part->drawcursor(e.cursoroffset);
    }
}

// --- The tree ---

ScreenPart* ScreenPart::root() {
    ScreenPart* x = this;
    while (x->parent) x = x->parent;
    return x;
}

// Descends one member at a time, adding up the offsets. p stays relative to this part, so what has
// been skipped is subtracted before each memberat call. A null or unchanged answer ends the walk.
ScreenPart* ScreenPart::leafat(int& charoff, int& byteoff, int p) {
    ScreenPart* cur = this;
    charoff = byteoff = 0;
    for (;;) {
        int co = 0, bo = 0;
        ScreenPart* m = cur->memberat(co, bo, p - charoff);
        if (!m || m == cur) return cur;
        charoff += co;
        byteoff += bo;
        cur = m;
    }
}

ScreenPart* ScreenPart::activedatatype() {
    int co, bo;
    return leafat(co, bo, pos);
}

int ScreenPart::itemoffset() {
    int64_t off = 0;
    for (ScreenPart* x = this; x->parent; x = x->parent) {
        ScreenPart* p = x->parent;
        // Members of a Repeat lie one after another, so active index 2 with 4-byte members adds 8,
        // and a negative index counts as 0. Under other parents savedpos serves as the member's
        // byte offset.
        if (p->isa(Repeat::typeinfo))
            off += static_cast<int64_t>(x->filebytes) * std::max(static_cast<HasSub*>(p)->active, 0);
        else
            off += x->savedpos;
        // Undoes the parent's filters from the datatype side outwards, so off is in the parent's
        // file bytes before the next level adds to it.
        for (int i = p->endfilter() - 1; i >= p->firstfilter(); --i)
            off = p->filters[i]->screentofile(static_cast<int>(off));
    }
    return static_cast<int>(off);
}

// Compares type name, size, base and the filters in order. Width, labels and cursor state do not
// count, and members are not visited here.
bool ScreenPart::sametype(ScreenPart* other) {
    if (std::strcmp(type()->name, other->type()->name) != 0) return false;
    if (filebytes != other->filebytes || base != other->base) return false;
    if (filters.size() != other->filters.size()) return false;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (!filters[i]->equals(other->filters[i].get())) return false;
    return true;
}

int ScreenPart::putatmember(ScreenPart* t, unsigned char* fb, const unsigned char* bytes,
                            int count) {
    if (t == this) {
        std::memcpy(fb, bytes, static_cast<std::size_t>(count));
        return count;
    }
    int co = 0, bo = 0;
    // The path follows pos, so t is reached only if it lies under the cursor.
    ScreenPart* m = memberat(co, bo, pos);
    if (!m || m == this) return -1;
    int sb = screenbytes();
    if (sb < 0) return -1;
    Scratch<unsigned char> data(static_cast<std::size_t>(sb) + 20, true);
    int n = filebytes;
    filterread(fb, n, data);
    // Each level decodes its bytes, lets the member change them at offset bo, and encodes them
    // again on the way back. When t is not found, -1 passes up and no level writes to its fb.
    int r = m->putatmember(t, data + bo, bytes, count);
    if (r > 0) {
        int len = sb;
        filterwrite(data, len, fb);
    }
    return r;
}
