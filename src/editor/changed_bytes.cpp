// Marking the shown bytes that differ from the file on disk.
#include "editor/changed_bytes.h"

#include <algorithm>

#include "store/file_store.h"

// Marks are built lazily: differs calls make when they are invalid or outdated, and make passes
// the runs that mayDiffer picks to compare, which reads the disk and sets the marks. Typing goes
// through written, which compares just the new bytes while the marks still fit the screen copy.
// The typed range outlives a rebuild of the marks and is emptied here, once the screen copy has
// been read again.
void ChangedBytes::reloaded() {
    valid = false;
    typedfrom = typedto = 0;
}

bool ChangedBytes::outdated(const Shown& shown) const {
    return valid && (madestart != shown.start || madelength != shown.length ||
                     madeblocks != mem.changes().size() || madeorigsize != mem.origsize ||
                     madegeneration != mem.diskgeneration());
}

void ChangedBytes::written(const Shown& shown, int64_t o, int64_t n) {
    if (n <= 0)
        return;
    if (typedfrom >= typedto) {
        typedfrom = o;
        typedto = o + n;
    } else {
        // One range covers all typing: [10, 11) and then [500, 501) give [10, 501), so the bytes
        // between are compared too.
        typedfrom = std::min(typedfrom, o);
        typedto = std::max(typedto, o + n);
    }
    // Otherwise the next differs rebuilds the marks, and the range kept above brings these bytes
    // into that comparison.
    if (valid && !outdated(shown))
        compare(shown, o, n);
}

bool ChangedBytes::differs(const Shown& shown, int64_t o, int64_t n) {
    if (!valid || outdated(shown))
        make(shown);
    if (!any)
        return false;
    const int64_t from = std::max<int64_t>(o, 0);
    const int64_t to = std::min<int64_t>(o + n, static_cast<int64_t>(marks.size()));
    return from < to && std::any_of(marks.begin() + from, marks.begin() + to, [](unsigned char m) { return m; });
}

bool ChangedBytes::mayDiffer(const Shown& shown, int64_t o, int64_t n) const {
    const int64_t at = shown.start + o;
    if (at + n > mem.origsize)
        return true;
    if (typedfrom < typedto && o < typedto && o + n > typedfrom)
        return true;
    // One lookup is enough because make passes pieces that never cross a block boundary.
    return mem.changes().find(at / mem.blocksize) != nullptr;
}

void ChangedBytes::make(const Shown& shown) {
    valid = true;
    any = false;
    marks.clear();
    madestart = shown.start;
    madelength = shown.length;
    madeblocks = mem.changes().size();
    madeorigsize = mem.origsize;
    madegeneration = mem.diskgeneration();
    const bool typed = typedfrom < typedto;
    // marks stays empty here; compare sizes it when typing first needs it.
    if (madeblocks == 0 && !typed && shown.start + shown.length <= mem.origsize)
        return;
    // Block by block, the runs of blocks that may differ each compared with
    // one read of the disk.
    const int64_t blocksize = std::max(mem.blocksize, 1);
    int64_t run = -1;  // screen offset where the current run starts
    for (int64_t o = 0; o < shown.length;) {
        // With start 3000 and blocks of 2048, the first piece ends at 0 + 2048 - 952 = 1096, file
        // offset 4096.
        const int64_t end = std::min(shown.length, o + blocksize - (shown.start + o) % blocksize);
        if (mayDiffer(shown, o, end - o)) {
            if (run < 0)
                run = o;
        } else if (run >= 0) {
            compare(shown, run, o - run);
            run = -1;
        }
        o = end;
    }
    if (run >= 0)
        compare(shown, run, shown.length - run);
}

void ChangedBytes::compare(const Shown& shown, int64_t o, int64_t n) {
    o = std::max<int64_t>(o, 0);
    n = std::min(n, shown.length - o);
    if (n <= 0)
        return;
    if (marks.size() != static_cast<size_t>(shown.length))
        marks.assign(static_cast<size_t>(shown.length), 0);
    ondisk.resize(static_cast<size_t>(n));
    // Bytes past the size on disk, or that cannot be read there, differ.
    const int64_t got = mem.getondisk(shown.start + o, n, ondisk.data());
    for (int64_t i = 0; i < n; i++) {
        const bool differ = i >= got || ondisk[static_cast<size_t>(i)] != shown.bytes[o + i];
        marks[static_cast<size_t>(o + i)] = differ;
        // Only make clears any, so it may stay true after the last differing byte is typed back;
        // differs then scans the marks.
        any = any || differ;
    }
}
