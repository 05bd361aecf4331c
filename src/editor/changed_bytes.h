// ChangedBytes knows which bytes of the screen copy differ from the file on
// disk, so that the columns draw them in the colour element `changed` until
// a save or an undo makes them equal again. It compares bytes, not history:
// a byte typed back to its old value is unchanged. Bytes at the same offset
// are compared, as a save writes them, so after a length change (cut,
// insert) the shifted bytes are marked where they differ from what the disk
// holds there, and every byte past the size on disk is marked.
//
// Cost: only the shown bytes are compared, and only those in blocks the
// store holds changed or that typing changed in the screen copy, with one
// read of the disk for each run of such blocks. A file without changes costs
// nothing; a screen without changed blocks a tree lookup a block. The marks
// are made when first asked for after the screen copy was read or the window
// drawn whole, and kept up to date while typing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FileStore;

class ChangedBytes {
  public:
    explicit ChangedBytes(FileStore& mem) : mem(mem) {}

    // The screen copy starts at file offset start and holds length bytes.
    struct Shown {
        int64_t start;
        const unsigned char* bytes;
        int64_t length;
    };

    // The marks must be made again before they are next asked for (the
    // window is drawn whole, the store may have saved or changed).
    void invalidate() { valid = false; }
    // The screen copy was read again from the store: it holds no typed
    // bytes of its own any more.
    void reloaded();
    // Typing wrote screen bytes [o, o + n): they are compared at once.
    void written(const Shown& shown, int64_t o, int64_t n);
    // Whether any of screen bytes [o, o + n) differs from the file on disk.
    bool differs(const Shown& shown, int64_t o, int64_t n);
    // Whether marks already made may be wrong for the screen copy now: it
    // moved, or the store saved or changed blocks since (the window must be
    // drawn again). False while no marks are made.
    bool outdated(const Shown& shown) const;

  private:
    // Makes the marks of the whole screen copy.
    void make(const Shown& shown);
    // Marks the screen bytes of [o, o + n) that differ from the disk.
    void compare(const Shown& shown, int64_t o, int64_t n);
    // Whether screen bytes [o, o + n) must be compared: they lie in a changed
    // block, were typed into, or reach past the size on disk.
    bool mayDiffer(const Shown& shown, int64_t o, int64_t n) const;

    FileStore& mem;
    std::vector<unsigned char> marks;  // one a screen byte: 1 differs from the disk
    bool valid = false;                // marks are those of the copy described below
    bool any = false;                  // some mark is set
    int64_t madestart = 0;             // file offset of the copy the marks were made for
    int64_t madelength = 0;            // its length, bytes
    std::size_t madeblocks = 0;             // changed blocks the store held then
    int64_t madeorigsize = 0;          // the size on disk then
    uint64_t madegeneration = 0;       // the store's disk generation then
    // Screen offsets typed into since the copy was read: [typedfrom, typedto),
    // empty when typedfrom >= typedto.
    int64_t typedfrom = 0, typedto = 0;
    std::vector<unsigned char> ondisk;  // scratch for the bytes read from the disk
};
