// The editor's side of the undo ring: recording what changes replace, and the
// undo and redo procedures, which walk the ring. Applying a record saves what
// it replaces into the same slot, so the slot then holds what the opposite
// walk needs: undoing turns a record into its redo, and redoing back again.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "editor/file_editor.h"

int FileEditor::saveundo(int64_t n, const unsigned char* old, int64_t count) {
    const int64_t size = mem.filesize;
    if (n < 0 || count <= 0 || n >= size)
        return -1;
    count = std::min(count, size - n);
    if (count > UndoRing::maxrecord)
        return -1;
    undos.save(n, old, count);
    return 0;
}

int FileEditor::saveundofrommem(int64_t n, int64_t count) {
    if (n < 0 || count <= 0 || n >= mem.filesize)
        return -1;
    count = std::min(count, mem.filesize - n);
    if (count > UndoRing::maxrecord)
        return -1;
    std::vector<unsigned char> old(static_cast<size_t>(count));
    if (mem.getmem(n, count, old.data()) != count)
        return -1;
    return saveundo(n, old.data(), count);
}

bool FileEditor::fillundoslot(int index, int64_t n, int64_t count) {
    if (count <= 0 || count > UndoRing::maxrecord)
        return false;
    UndoRing::Record r;
    r.position = n;
    r.length = static_cast<int32_t>(count);
    // First the stretches: unchanged ones, readable in the file, are pointed
    // at; the changed ones are copied, into a buffer sized once.
    struct Piece {
        int64_t at, count;
        bool ondisk;
    };
    std::vector<Piece> pieces;
    int64_t copied = 0;
    for (int64_t at = 0; at < count;) {
        bool ondisk = false;
        const int64_t run = mem.stretch(n + at, count - at, &ondisk);
        if (run <= 0)
            return false;
        if (ondisk && !mem.diskreadable(n + at + run - 1))
            return false;
        pieces.push_back({at, run, ondisk});
        if (ondisk)
            r.ondisk.push_back({at, run});
        else
            copied += run;
        at += run;
    }
    r.data.resize(static_cast<size_t>(copied));
    int64_t filled = 0;
    for (const Piece& p : pieces) {
        if (p.ondisk)
            continue;
        if (mem.getmemwide(n + p.at, p.count, r.data.data() + filled) != p.count)
            return false;
        filled += p.count;
    }
    undos.slot(index) = std::move(r);
    return true;
}

bool FileEditor::putundorecord(const UndoRing::Record& r) {
    int64_t at = 0, filled = 0;
    auto putcopied = [&](int64_t upto) {
        const int64_t k = upto - at;
        if (k > 0 && mem.putmem(r.position + at, k, r.data.data() + filled) != k)
            return false;
        filled += k;
        at = upto;
        return true;
    };
    for (const UndoRing::DiskStretch& d : r.ondisk) {
        if (!putcopied(d.at) || mem.putdisk(r.position + d.at, d.count) != d.count)
            return false;
        at = d.at + d.count;
    }
    return putcopied(r.length);
}

namespace {
// Bytes read from the file at a time when undo records take their bytes in.
constexpr int64_t diskpiece = int64_t(1) << 20;
} // namespace

void FileEditor::keepundobytes() {
    for (int i = undos.oldest; i <= undos.top; ++i) {
        UndoRing::Record& r = undos.slot(i);
        if (r.length <= 0 || r.ondisk.empty())
            continue;
        ByteBuffer whole;
        bool ok = true;
        try {
            whole.resize(static_cast<size_t>(r.length));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        int64_t at = 0, filled = 0;
        auto copy = [&](int64_t upto) {
            std::copy_n(r.data.begin() + filled, upto - at, whole.begin() + at);
            filled += upto - at;
            at = upto;
        };
        for (const UndoRing::DiskStretch& d : r.ondisk) {
            if (!ok)
                break;
            copy(d.at);
            // In pieces: a device reads through a scratch buffer the size of
            // the piece.
            for (int64_t done = 0; ok && done < d.count; done += diskpiece) {
                const int64_t k = std::min(diskpiece, d.count - done);
                ok = mem.getondisk(r.position + d.at + done, k, whole.data() + d.at + done) == k;
            }
            at = d.at + d.count;
        }
        if (!ok) {
            // Once the file is written the bytes are gone: undo skips it.
            undos.clearslot(i);
            continue;
        }
        copy(r.length);
        r.data = std::move(whole);
        r.ondisk.clear();
    }
}

int FileEditor::saveundoblock(int64_t n, int64_t count) {
    if (n < 0 || count <= 0 || n >= mem.filesize)
        return -1;
    count = std::min(count, mem.filesize - n);
    if (count > UndoRing::maxrecord)
        return -1;
    undos.open(n);
    if (undos.top < undos.current)
        undos.top = undos.current;
    if (!fillundoslot(undos.current, n, count)) {
        // Nothing readable to keep: the slot stays empty and undo skips it.
        return -1;
    }
    return 0;
}

void FileEditor::saveextend(int64_t oldsize) { undos.saveextend(oldsize); }

void FileEditor::dropredo() { undos.dropredo(); }

int FileEditor::applyundorecord(int index, UndoRing::Record& taken, int64_t& target) {
    const int64_t p = taken.position;
    if (taken.length < 0) {
        // The file was lengthened from p: keep the bytes beyond p, cut them.
        fillundoslot(index, p, mem.filesize - p);
        mem.truncateto(p);
        updateoffsetwidth();
        target = p - 1;
        return 1;
    }
    const int64_t k = taken.length;
    const int64_t f = mem.filesize;
    if (p + k <= f) {
        fillundoslot(index, p, k);
    } else if (p == f) {
        // The bytes were cut off by a truncation: lengthen the file again.
        mem.extendto(p + k);
        updateoffsetwidth();
        UndoRing::Record& r = undos.slot(index);
        r.position = p;
        r.length = -1;
    } else {
        message("Skipped undo truncate: pos!=mem.filesize");
        return 0;
    }
    if (!putundorecord(taken))
        messagef("Not all bytes put back: %s", unstoredreason().c_str());
    target = p;
    return static_cast<int>(k);
}

void FileEditor::finishundo(int64_t target) {
    if (target >= 0 && target < mem.filesize)
        moveto(target);
    ++modified;
    if (!needlayout)
        loadscreen();
    screenvalid = false;
}

int FileEditor::undo() {
    if (refusechange())
        return -1;
    for (;;) {
        if (undos.current < undos.oldest) {
            bell();
            return -1;
        }
        const int index = undos.current;
        UndoRing::Record taken = std::exchange(undos.slot(index), UndoRing::Record{});
        --undos.current;
        if (taken.length == 0)
            continue;
        flushscreen();
        const int cur = undos.current, top = undos.top;
        int64_t target = -1;
        const int result = applyundorecord(index, taken, target);
        undos.current = cur;
        undos.top = top;
        if (result == 0)
            continue;
        finishundo(target);
        return result;
    }
}

int FileEditor::redo() {
    if (refusechange())
        return -1;
    for (;;) {
        if (undos.current >= undos.top) {
            bell();
            return -1;
        }
        const int index = undos.current + 1;
        if (index < undos.oldest)
            return 0;
        UndoRing::Record taken = std::exchange(undos.slot(index), UndoRing::Record{});
        if (taken.length == 0) {
            ++undos.current;
            continue;
        }
        flushscreen();
        int64_t target = -1;
        const int result = applyundorecord(index, taken, target);
        undos.current = index;
        if (result == 0)
            continue;
        finishundo(target);
        return 0;
    }
}
