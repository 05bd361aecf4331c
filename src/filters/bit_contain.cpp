// BitContain: a record of bit fields kept in step with its Bitfield filter.
#include "filters/bit_contain.h"

#include <algorithm>

#include "filters/bitfield.h"

const TypeInfo BitContain::typeinfo = {"BitContain", &Contains::typeinfo};

BitContain::BitContain(DatatypeEditor* editor) : Contains(editor) { base = 4660; }

const TypeInfo* BitContain::type() const { return &typeinfo; }
ScreenPart* BitContain::clone() const { return new BitContain(*this); }

int BitContain::configure(int flag) {
    if (!flag) return bitfieldapply(editor);
    int r = changebitsstep(editor, true);
    if (r == -2) {
        editor->message("Not a bitfield");
        return -1;
    }
    return r;
}

Bitfield* BitContain::bitfield() {
    if (bitfieldindex >= 0 && bitfieldindex < endfilter())
        if (auto* b = dynamic_cast<Bitfield*>(filters[bitfieldindex].get())) return b;
    for (int i = 0; i < endfilter(); ++i)
        if (auto* b = dynamic_cast<Bitfield*>(filters[i].get())) {
            bitfieldindex = i;
            return b;
        }
    return nullptr;
}

bool BitContain::fieldsfit() {
    if (count > Bitfield::maxfields) return false;
    for (ScreenPart* m : members)
        if (m->filebytes > Bitfield::maxfieldbytes) return false;
    return true;
}

bool BitContain::sync() {
    Bitfield* b = bitfield();
    if (!b || !fieldsfit()) return false;
    b->resize(count);
    for (int j = 0; j < count && j < b->fieldcount; ++j) {
        b->bytes[j] = static_cast<int16_t>(std::max(members[j]->filebytes, 0));
        if (b->bits[j] > 8 * b->bytes[j]) b->bits[j] = static_cast<int16_t>(8 * b->bytes[j]);
    }
    b->recomputesums();
    return true;
}

int BitContain::recompute() {
    int r = Contains::recompute();
    if (r <= 0 || !bitfield()) return r;
    // Every member needs a field of its own size, or the unpacked item would
    // be smaller than the record.
    if (!sync()) return -1;
    // The fields changed with the members: the record's sizes follow them now.
    int64_t bytes = 0;
    for (ScreenPart* m : members) bytes += m->filebytes;
    filebytes = setscreenbytes(static_cast<int>(bytes));
    return filebytes;
}

void BitContain::syncactive() {
    Bitfield* b = bitfield();
    if (!b || !hasactive()) return;
    ScreenPart* m = members[active];
    m->recompute();
    b->setbytes(active, m->filebytes);
}

int BitContain::setbytes(int n) {
    int r = Contains::setbytes(n);
    if (n != -1 && r > 0) {
        syncactive();
        r = recompute();
    }
    return r;
}

ScreenPart* BitContain::replace(ScreenPart* m, int i) {
    ScreenPart* old = Contains::replace(m, i);
    if (old) {
        syncactive();
        recompute();
    }
    return old;
}

int BitContain::setrepeat(int n) {
    int r = Contains::setrepeat(n);
    if (r > 0) {
        syncactive();
        recompute();
    }
    return r;
}

int BitContain::insert(ScreenPart* m, int i) {
    if (i == -1) i = count;
    if (i < 0 || i > count) return -1;
    if (Bitfield* b = bitfield()) {
        m->recompute();
        b->insertfield(i, m->filebytes, count);
    }
    int r = Contains::insert(m, i);
    if (r < 0) {
        if (Bitfield* b = bitfield(); b && b->fieldcount > count) b->removefield(i);
        recompute();
    }
    return r;
}

ScreenPart* BitContain::remove(int i) {
    if (i == -1) i = count - 1;
    if (i < 0 || i >= count || count == 1) return nullptr;
    Bitfield* b = bitfield();
    if (b) b->removefield(i);
    ScreenPart* r = Contains::remove(i);
    if (r == this) recompute();
    return r;
}
