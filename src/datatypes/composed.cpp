// HasSub, Contains and Repeat: items made of member items, the record layout,
// the active member under the cursor and the labels that name it.
#include "datatypes/composed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datatypes/datatype_tree.h"
#include "datatypes/scratch.h"

// Builds one item out of several. HasSub formats, parses and routes keys by walking the members
// that itemmembers and itemmember supply, each at its own character and byte offset; Contains
// supplies a list of different members, Repeat the same sub for each index. recompute lays out the
// members first and then the whole, and has to run after a change of members or sizes before
// offsets and width are used. cursormoved picks the active member, descending into nested composed
// ones, and makelabel then names it. Members are owned and point back through parent.
const TypeInfo HasSub::typeinfo = {"HasSub", &ScreenPart::typeinfo};
const TypeInfo Contains::typeinfo = {"Composed", &HasSub::typeinfo};
const TypeInfo Repeat::typeinfo = {"Repeat", &HasSub::typeinfo};

// --- HasSub ---

HasSub::HasSub(DatatypeEditor* editor, int width, int filebytes)
    : ScreenPart(editor, width, 0, filebytes, 0, 0, 1) {}

int HasSub::setactive(int i) {
    if (i >= 0 && i < count) {
        active = i;
        base = i;
        return i;
    }
    return active;
}

bool HasSub::hasactive() { return active >= 0 && active < count && member(active); }

int HasSub::setbytes(int n) {
    if (!hasactive()) return -1;
    ScreenPart* m = member(active);
    if (n == -1) return m->setbytes(-1);
    int r = m->setbytes(n);
    if (r <= 0) return r;
    return recompute() > 0 ? filebytes : -1;
}

int HasSub::setbase(int16_t b) {
    if (!hasactive()) return -1;
    int r = member(active)->setbase(b);
    recompute();
    return r;
}

int HasSub::format(const unsigned char* bytes, char* out, int nbytes) {
    // Blanks first, so gaps and members skipped below show as spaces.
    if (width > 0) std::memset(out, ' ', static_cast<std::size_t>(width));
    int n = itemmembers();
    for (int k = 0; k < n; ++k) {
        ScreenPart* m = itemmember(k);
        int co, bo;
        memberoffsets(k, co, bo);
        // A member that does not fit wholly into the bytes or the width is left blank, and those
        // after it are still tried.
        if (bo < 0 || bo + m->filebytes > nbytes || co < 0 || co + m->width > width) continue;
        m->formatitem(bytes + bo, out + co);
    }
    return 0;
}

int HasSub::parse(const char* text, unsigned char* out, int& n) {
    int t = 0, b = 0, lastgap = 0;
    bool used = false;
    int members = itemmembers();
    for (int k = 0; k < members && n - t > 0; ++k) {
        ScreenPart* m = itemmember(k);
        int d = std::min(n - t, m->width);
        if (m->parseitem(text + t, out + b, d) <= 0) break;
        lastgap = gap(m);
        t += d + lastgap;
        b += m->filebytes;
        used = true;
    }
    if (!used) {
        n = 0;
        return 0;
    }
    // The gap after the last parsed member is not part of the text used. With widths 3 and 2, gaps
    // of 1, and 2 and 1 bytes, six characters bring t to 4 and then 7, so n is 6 and the result 3.
    n = t - lastgap;
    return b;
}

// With widths 3 and 2 and a gap of 1, p 0 to 2 finds the first member, 3 none, and 4 to 5 the
// second with charoff 4. The offsets are set only on a hit.
ScreenPart* HasSub::memberunder(int p, int& charoff, int& byteoff) {
    int c = 0, b = 0;
    const int members = itemmembers();
    for (int k = 0; k < members; ++k) {
        ScreenPart* m = itemmember(k);
        if (!m || p < c) return nullptr;  // in the gap before m
        if (p < c + m->width) {
            charoff = c;
            byteoff = b;
            return m;
        }
        c += m->width + gap(m);
        b += m->filebytes;
    }
    return nullptr;
}

ScreenPart* HasSub::memberat(int& charoff, int& byteoff, int p) {
    return active < 0 ? nullptr : memberunder(p, charoff, byteoff);
}

// A key goes to the member under the cursor, also right after the composed
// datatype was made, while it is itself the active one.
int HasSub::putkey(unsigned char* bytes, int nbytes, int c, int p) {
    int co = 0, bo = 0;
    ScreenPart* m = memberunder(p, co, bo);
    if (!m || m == this || bo < 0 || bo + m->filebytes > nbytes) return -1;
    if (m->filters.empty()) return m->putkey(bytes + bo, m->filebytes, c, p - co);
    int sb = m->screenbytes();
    if (sb <= 0) return -1;
    // The member edits its screen-side bytes, so they are read through its filters into a scratch
    // copy. They are written back only when putkey returns 0; any other result leaves the item's
    // bytes alone.
    Scratch<unsigned char> data(static_cast<std::size_t>(sb) + 30, true);
    int n = m->filebytes;
    m->filterread(bytes + bo, n, data);
    int r = m->putkey(data, sb, c, p - co);
    if (r == 0) {
        int len = sb;
        m->filterwrite(data, len, bytes + bo);
    }
    return r;
}

// --- Contains ---

Contains::Contains(DatatypeEditor* editor) : HasSub(editor, 0, 0) {}

// The base copy brings count and active over; the members are cloned, since both records delete
// theirs.
Contains::Contains(const Contains& other) : HasSub(other) {
    for (ScreenPart* m : other.members) {
        ScreenPart* copy = m->clone();
        copy->parent = this;
        members.push_back(copy);
    }
}

Contains::~Contains() {
    for (ScreenPart* m : members) delete m;
}

const TypeInfo* Contains::type() const { return &typeinfo; }

int Contains::configure(int flag) { return flag ? uplevel(editor) : newcontain(editor); }

ScreenPart* Contains::clone() const { return new Contains(*this); }

bool Contains::acceptschar(int c) {
    for (ScreenPart* m : members)
        if (m->acceptschar(c)) return true;
    return false;
}

int Contains::gap(ScreenPart* m) { return m->spaceafter; }

void Contains::memberoffsets(int k, int& charoff, int& byteoff) {
    charoff = byteoff = 0;
    for (int i = 0; i < k && i < count; ++i) {
        charoff += members[i]->width + gap(members[i]);
        byteoff += members[i]->filebytes;
    }
}

// The message line is told to show the label again only when the cursor
// brought another one: a report shown there stays until the label changes.
static void announceifchanged(const ScreenPart* d, const char* before) {
    if (std::strcmp(before, d->labeltext) != 0) labelchanged = true;
}

void Contains::cursormoved(int p) {
    char before[sizeof labeltext];
    std::memcpy(before, labeltext, sizeof before);
    if (p >= 0 && p < width) {
        int c = 0;
        for (int i = 0; i < count; ++i) {
            ScreenPart* m = members[i];
            if (p >= c && p < c + m->width) {
                if (m->isa(HasSub::typeinfo)) {
                    // A nested composed member needs telling also when the cursor moves inside it,
                    // so its local position is compared too; for a plain member only becoming
                    // active matters.
                    if (i != active || p - c != m->pos) {
                        active = i;
                        m->pos = p - c;
                        m->cursormoved(p - c);
                    }
                } else if (i != active) {
                    active = i;
                    m->makelabel();
                }
                makelabel();
                announceifchanged(this, before);
                return;
            }
            c += m->width + gap(m);
        }
    }
    active = -1;
    makelabel();
    announceifchanged(this, before);
}

// "%s(%d)" with the type name and filebytes, then the filter labels; the
// user label instead when one is set.
static void composedlabel(ScreenPart* d, char* labeltext, std::size_t size, const char* head) {
    if (!d->label.empty()) {
        std::snprintf(labeltext, size, "%s", d->label.c_str());
        return;
    }
    std::snprintf(labeltext, size, "%.79s", head);
    for (auto& f : d->filters) {
        std::size_t used = std::strlen(labeltext);
        if (used + 1 >= size) break;
        std::snprintf(labeltext + used, size - used, " %s", f->label.c_str());
    }
}

void Contains::makelabel() {
    if (hasactive()) {
        ScreenPart* m = members[active];
        // The member's label is made first because it is embedded here; with nested records the
        // "<offset>" prefixes line up from the outside in.
        m->makelabel();
        char text[160];
        std::snprintf(text, sizeof text, "<%d>%s", m->itemoffset(), m->labeltext);
        setlabeltext(text);
        return;
    }
    char head[160];
    std::snprintf(head, sizeof head, "%s(%d)", type()->name, filebytes);
    composedlabel(this, labeltext, sizeof labeltext, head);
}

int Contains::recompute() {
    // The cursor is news to a changed tree, even where it stands.
    announcedpos = -1;
    if (members.empty()) {
        width = 0;
        return 0;
    }
    // Summed in 64 bits so that the limits are tested before the values are narrowed.
    int64_t w = 0, bytes = 0;
    for (ScreenPart* m : members) {
        m->top = static_cast<int32_t>(w);
        m->recompute();
        m->savedpos = static_cast<int32_t>(bytes);
        m->pos = static_cast<int32_t>(w);
        if (m->filebytes <= 0 || m->width < 0) return -1;
        bytes += m->filebytes;
        w += m->width + static_cast<int64_t>(std::max(gap(m), 0));
        if (bytes > maxitembytes || w > maxitemwidth) return -1;
    }
    filebytes = setscreenbytes(static_cast<int>(bytes));
    // Widths 3 and 2 with gaps of 1 sum to 7; the gap after the last member is not shown, so width
    // is 6.
    width = static_cast<int32_t>(w - std::max(gap(members.back()), 0));
    return filebytes;
}

// The caller owns the result. active moves to the new last member, or to -1 when none is left.
ScreenPart* Contains::detach(int i) {
    if (i == -1) i = count - 1;
    if (i < 0 || i >= count) return nullptr;
    ScreenPart* m = members[i];
    members.erase(members.begin() + i);
    count = static_cast<int32_t>(members.size());
    m->parent = nullptr;
    recompute();
    active = count - 1;
    return m;
}

ScreenPart* Contains::member(int i) { return i >= 0 && i < count ? members[i] : nullptr; }

// The old member passes to the caller with its parent still set, and m must not be null. There is
// no recompute here, so the caller has to run it before the layout is used.
ScreenPart* Contains::replace(ScreenPart* m, int i) {
    if (i < 0) i = active;
    if (i < 0 || i >= count) return nullptr;
    ScreenPart* old = members[i];
    members[i] = m;
    m->parent = this;
    return old;
}

int Contains::setrepeat(int n) {
    if (!hasactive()) return -1;
    ScreenPart* m = members[active];
    if (m->isa(Repeat::typeinfo)) {
        if (n < 1) return -1;
        static_cast<Repeat*>(m)->setrepeat(n);
    } else if (n > 1) {
        Repeat* r = new Repeat(editor, m, n);
        members[active] = r;
        r->parent = this;
    }
    recompute();
    return n;
}

int Contains::insert(ScreenPart* m, int i) {
    if (i == -1) i = count;
    if (i < 0 || i > count) return -1;
    members.insert(members.begin() + i, m);
    count = static_cast<int32_t>(members.size());
    m->parent = this;
    active = i;
    // recompute fails, for example, when the item would pass the size limits or a member has no
    // bytes; detach then lets go of m, which stays the caller's, and lays out the rest again.
    if (recompute() > 0) return i;
    detach(i);
    return -1;
}

ScreenPart* Contains::remove(int i) {
    if (i == -1) i = count - 1;
    if (i < 0 || i >= count || count == 1) return nullptr;
    delete members[i];
    members.erase(members.begin() + i);
    count = static_cast<int32_t>(members.size());
    if (count == 1 && filters.empty() && !members[0]->isa(HasSub::typeinfo)) {
        ScreenPart* last = members[0];
        // Emptying the list keeps this record's destructor from deleting the member it returns;
        // the caller now owns both.
        members.clear();
        count = 0;
        active = -1;
        last->parent = nullptr;
        return last;
    }
    recompute();
    active = count - 1;
    return this;
}

// --- Repeat ---

Repeat::Repeat(DatatypeEditor* editor, ScreenPart* s, int n) : HasSub(editor, 1, 1), sub(s) {
    count = n;
    if (sub) {
        sub->parent = this;
        recompute();
    }
}

Repeat::Repeat(const Repeat& other) : HasSub(other) {
    if (other.sub) {
        sub = other.sub->clone();
        sub->parent = this;
    }
}

Repeat::~Repeat() { delete sub; }

const TypeInfo* Repeat::type() const { return &typeinfo; }
int Repeat::configure(int) { return repeatcontain(editor); }
ScreenPart* Repeat::clone() const { return new Repeat(*this); }
bool Repeat::acceptschar(int c) { return sub && sub->acceptschar(c); }
int Repeat::gap(ScreenPart* m) { return m ? m->apart : 0; }

void Repeat::memberoffsets(int k, int& charoff, int& byteoff) {
    charoff = byteoff = 0;
    if (!sub) return;
    // With sub width 3, apart 1 and 2 bytes, repetition 2 starts at character 8 and byte 4.
    charoff = k * (sub->width + sub->apart);
    byteoff = k * sub->filebytes;
}

void Repeat::cursormoved(int p) {
    if (p > width || !sub) return;
    char before[sizeof labeltext];
    std::memcpy(before, labeltext, sizeof before);
    int s = sub->width + gap(sub);
    // With sub width 3 and apart 1, s is 4: p 9 gives repetition 2, while p 7 falls in the gap
    // after repetition 1 and makes active -1. A zero s gives d = -1, which also keeps p % s below
    // from dividing by zero.
    int d = s > 0 && p >= 0 ? p / s : -1;
    // One sub serves every repetition, so it has to be told again when d changes, even at the same
    // place inside it.
    if (d >= 0 && d < count && sub->isa(HasSub::typeinfo) &&
        (d != active || p - d * s != sub->pos)) {
        active = d;
        sub->pos = p - d * s;
        sub->cursormoved(sub->pos);
    }
    active = (d >= 0 && d < count && p % s < sub->width) ? d : -1;
    makelabel();
    announceifchanged(this, before);
}

void Repeat::makelabel() {
    if (sub) sub->makelabel();
    if (sub && hasactive()) {
        char text[160];
        std::snprintf(text, sizeof text, "%d:<%d>%s", active, sub->itemoffset(), sub->labeltext);
        setlabeltext(text);
        return;
    }
    char head[160];
    std::snprintf(head, sizeof head, "%d*%s", count, sub ? sub->labeltext : "");
    composedlabel(this, labeltext, sizeof labeltext, head);
}

int Repeat::recompute() {
    announcedpos = -1;
    if (count < 1 || !sub) {
        width = 1;
        filebytes = 1;
        active = -1;
        return -1;
    }
    sub->parent = this;
    base = sub->base;
    sub->recompute();
    if (sub->filebytes <= 0 || sub->width < 0 || sub->apart < 0) return -1;
    if (active > count - 1) active = count - 1;
    // Three repetitions of width 3 and apart 1 take 3 * 4 - 1 = 11 characters, with no gap after
    // the last.
    int64_t w = static_cast<int64_t>(count) * (sub->width + sub->apart) - sub->apart;
    int64_t bytes = static_cast<int64_t>(count) * sub->filebytes;
    if (w > maxitemwidth || bytes > maxitembytes) return -1;
    width = static_cast<int32_t>(std::max<int64_t>(w, 0));
    filebytes = setscreenbytes(static_cast<int>(bytes));
    return filebytes <= 0 ? -1 : filebytes;
}

// Letting go of sub leaves the destructor nothing to delete, so a Repeat can be taken off without
// losing the datatype inside.
ScreenPart* Repeat::detach(int) {
    ScreenPart* s = sub;
    sub = nullptr;
    if (s) s->parent = nullptr;
    return s;
}

ScreenPart* Repeat::member(int) { return sub; }

// The one sub stands for every index, so i matters only when negative, which needs an active
// repetition. m may be null here, and the layout waits for the next recompute.
ScreenPart* Repeat::replace(ScreenPart* m, int i) {
    if (i < 0 && active < 0) return nullptr;
    ScreenPart* old = sub;
    sub = m;
    if (m) m->parent = this;
    return old;
}

int Repeat::setrepeat(int n) {
    if (n >= 1) {
        count = n;
        recompute();
    }
    return count;
}
