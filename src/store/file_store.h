// FileStore is the byte-addressed view of one edited file or raw device. It
// owns a read-only handle on the file, the change tree holding an in-memory
// copy of every block written to since the last save, the file's identity
// and time stamp (to detect changes by other processes), the name, and the
// search state of the search engines. The file on disk is only written by
// savechanges; until then reads take a changed block from the tree and every
// other block from the file, so memory grows only with the blocks touched.
//
// Offsets and counts are signed 64-bit byte positions in the content.
// Thread safety: the user-interface thread edits while the background hit
// list reads; every public operation takes the store's reader/writer lock
// (block fetches shared, tree and size changes exclusive), so a reader never
// sees a half-inserted node or a freed buffer. The plain fields are written
// only by the owning thread.
#pragma once

#include <regex.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>

#include "core/types.h"
#include "store/change_tree.h"
#include "store/platform.h"
#include "store/read_ahead.h"

// Reads and writes of at least this many bytes fill memory on several
// threads (getmemwide, putmem).
inline constexpr int64_t widefillbytes = int64_t(8) << 20;

// The information kept from the last open or save.
using FileInformation = platform::FileInformation;

// Frees a compiled expression created with new and re_compile_pattern.
struct RegexBufferDeleter {
    void operator()(re_pattern_buffer* p) const;
};
// Frees registers created with new and filled by re_search.
struct RegistersDeleter {
    void operator()(re_registers* p) const;
};

// savechanges' result when the file could not be written.
inline constexpr int saveFailed = 1234;
// savechanges' result when the name no longer holds the file opened (another
// file or a symbolic link was put in its place): nothing was written.
inline constexpr int saveNotTheFile = 1235;

class FileStore {
  public:
    // Opens name read-only and determines its size. Afterwards errorstate
    // tells whether the store is usable; an open failure leaves the system's
    // text in the pending message.
    explicit FileStore(const char* name);
    // Closes the handle ("Close failed" on standard error if that fails) and
    // frees every changed block.
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Copies min(count, filesize - offset) bytes at offset into buffer and
    // returns that number. At or beyond the end: 0 for count 0 at filesize,
    // NOTFOUND otherwise. NOTFOUND also when a byte cannot be read.
    int64_t getmem(int64_t offset, int64_t count, void* buffer);
    // getmem for large counts (a copy of a selection): the range is read in
    // pieces by up to four threads at once, since filling fresh memory costs
    // most in its page faults, which threads take in parallel. The same
    // results as getmem; below 8 MiB, or on one processor, it is getmem.
    int64_t getmemwide(int64_t offset, int64_t count, void* buffer);
    // Stores count bytes at offset, cut off at filesize (which never changes
    // here), and returns the number stored; failure values as getmem. A block
    // that is covered whole is never read from the file; a block that must be
    // read and cannot be makes the call fail before any byte is changed.
    // From widefillbytes on, the whole blocks are copied on several threads.
    int64_t putmem(int64_t offset, int64_t count, const void* buffer);
    // Copies block whole into buffer (blocksize bytes) and returns its valid
    // length min(blocksize, filesize - start); 0 when the block starts at or
    // beyond filesize; -2 when it cannot be read in full. Cost: a tree lookup
    // and a copy; scans ascending or descending are served from read-ahead.
    int64_t getblock(int64_t block, void* buffer);
    // The first offset at or after offset where the content may hold a byte
    // other than zero: offset itself inside a changed block, inside the
    // file's data and wherever the system cannot tell holes from data; else
    // the end of the file's hole (filesize when only holes follow). filesize
    // for an offset at or beyond it. Cost: a tree lookup and a system call.
    int64_t nextdata(int64_t offset);
    // Replaces block's content with the first min(blocksize, filesize -
    // start) bytes of buffer, without reading the file, and returns that
    // length; 0 (nothing stored) when the block starts at or beyond filesize.
    int64_t putblock(int64_t block, const void* buffer);
    // Copies count bytes to offset, all inside one block, reading the rest of
    // the block from the file if it is not in the tree yet. Returns count, or
    // NOTFOUND when the block lies beyond filesize or cannot be read.
    int64_t putblockpiece(int64_t offset, int64_t count, const void* source);
    // Raises filesize to newsize (undoing a truncation). The bytes added are
    // unspecified until the caller writes them with putmem. Returns 0, or -1
    // when newsize is smaller or the old last block cannot be read.
    int extendto(int64_t newsize);
    // Lowers filesize to newsize; nothing is freed. Returns 0, or -1 when
    // newsize is negative or above filesize.
    int truncateto(int64_t newsize);

    // What is told of each change of the content: the bytes from offset on,
    // count of them (to the old or new end for a change of filesize).
    using ChangeWatch = std::function<void(int64_t offset, int64_t count)>;
    // watch (empty: none) is told of every putmem, putblock, putblockpiece,
    // extendto and truncateto, attempted or done, on the thread that made it,
    // after the store's lock is released. Set it from the owning thread.
    void watchchanges(ChangeWatch watch) { changewatch = std::move(watch); }

    // Writes every changed block into the file in place (and cuts it when it
    // got shorter), then empties the tree. The name is opened for writing
    // again, so the file opened must be the one the store reads (the same
    // file system and inode). Returns 0; saveNotTheFile when it is another;
    // or saveFailed with errorstate set to the system error. A failed save
    // keeps every changed block and the handle it reads from.
    int savechanges();
    // Writes the whole content sequentially to h. Returns 0 when exactly
    // filesize bytes were written, -1 otherwise.
    int savetofile(platform::Handle h);
    // Writes bytes [start, start + count) sequentially to h. Returns 0, or -1
    // on a short read or write or a range outside the content.
    int saverange(platform::Handle h, int64_t start, int64_t count);
    // Returns -1 when the content differs from the file; otherwise empties the
    // tree (its blocks equal the file) and returns errorstate.
    int realchanges();
    // Compares the file as it is now with the information of the last open
    // or save: 0 unchanged (always for an untitled buffer), -1 unreadable,
    // 5 last-write time, 3 size, 4 identity (tested in that order).
    int changedbyother();

    const char* name() const { return filename.c_str(); }
    int namelength() const { return int(filename.size()); }
    // Renames the store (a new buffer takes its name "UntitledN").
    void setname(const char* name);
    // True for a new buffer: its name begins with "Untitled".
    bool untitled() const;
    platform::Handle handle() const { return filehandle; }
    // Save as of an untitled buffer: the file h reads, which holds the whole
    // content now (savetofile wrote it), becomes the store's file under name.
    // The changed blocks are dropped, origsize becomes filesize, fileinfo is
    // h's; the old handle is closed. The store owns h.
    void becomefile(const char* name, platform::Handle h);

    // --- The file's own bytes, past the changed blocks (store/disk_bytes.cpp) ---
    // Undo records of bytes that no change covers point at the file instead of
    // holding a copy. They hold while the file is unchanged on disk: until a
    // save (whose caller reads them first) or another program writes it.

    // The length of the leading stretch of [offset, offset + count), cut at
    // filesize, whose blocks are all unchanged (*ondisk true: its bytes are
    // the file's) or all changed (*ondisk false). 0 when offset lies outside
    // the content or count <= 0. Cost: a tree search and a step per changed
    // block of the stretch; nothing is read.
    int64_t stretch(int64_t offset, int64_t count, bool* ondisk) const;
    // Whether the byte at offset of the file itself can be read.
    bool diskreadable(int64_t offset);
    // Puts the file's own bytes back over [offset, offset + count) of the
    // content: the changed blocks there take them from the file, and the
    // unchanged ones hold them already. Returns count; NOTFOUND when the range
    // is not inside the content or the file cannot be read at its end
    // (nothing is changed then), or when a read fails part way (the blocks
    // before it hold the file's bytes).
    int64_t putdisk(int64_t offset, int64_t count);

    // The changed blocks, for memory estimates and tests. Read it only from
    // the owning thread.
    const ChangeTree& changes() const { return tree; }
    // Copies the bytes [offset, offset + count) as the file on disk holds
    // them, the changed blocks left out, and returns how many were read:
    // fewer when the range passes origsize or the file cannot be read there
    // (0 for a range outside [0, origsize)). Cost: one read of the file.
    int64_t getondisk(int64_t offset, int64_t count, void* buffer);
    // Changes whenever the file on disk may have been written (a save, even
    // one that failed half way; save as of a new buffer) or the changed
    // blocks were dropped as equal to it: what was compared with the disk
    // before must be compared again.
    uint64_t diskgeneration() const { return diskwrites; }

    // --- Fields, readable by every subsystem, written only by the store ---
    bool extendedio = false;   // never granted on Linux
    int32_t sectorsize = 1;    // transfer unit: 1 for files, bytes per sector for block devices
    int32_t blocksize = 2048;  // bytes per block, a multiple of sectorsize; fixed after open
  private:
    platform::Handle filehandle = platform::invalidHandle; // read-only handle or invalid
  public:
    // 0 usable; 5 a directory; 6 no end of the data found; 9 not opened;
    // after a failed save the system error code.
    int32_t errorstate = 0;
    FileInformation fileinfo;  // from the last open or save; numberoflinks 0 = no identity
    int64_t filesize = 0;      // current logical size of the content, bytes
    int64_t origsize = 0;      // size on disk at open and after each save, bytes

    // --- Search state of the search engines (search/engines/store_search.h) ---
    std::atomic<int32_t> threadsearching{0}; // background searches running (0 or 1)
    // Set to end a background search at the next block it scans; the search
    // then gives NOTFOUND.
    std::atomic<int32_t> stopsearch{0};
    uint32_t searchflags = 3;  // mode bits; 3 = forward, case-sensitive
    int64_t searchpos = 0;     // offset the next search starts from
    std::unique_ptr<re_pattern_buffer, RegexBufferDeleter> regbuf; // compiled expression
    std::unique_ptr<re_registers, RegistersDeleter> regs; // registers of the last match
    int32_t skiptable[256] = {}; // skip table; also the fastmap and translate table
    int32_t searchlen = 0;     // bytes in searchdata, without the terminating zero
    std::unique_ptr<unsigned char[]> searchdata; // searchlen + 1 bytes, or null
    // The masks of a wildcard search: searchlen bytes, the bits of each
    // pattern byte that must match; null before the first one.
    std::unique_ptr<unsigned char[]> searchmask;

  private:
    // Helpers below expect the caller to hold storelock (shared for reads,
    // exclusive for changes).
    void openandsize();
    int64_t devicesize(int64_t* lo, int64_t* hi);
    void findsize(int64_t lo, int64_t hi);
    bool probe(int64_t offset);
    int64_t readfile(int64_t offset, int64_t count, void* dst);
    // Whether block holds bytes of the content, and how many it should hold.
    bool inside(int64_t block) const;
    int64_t should(int64_t block) const;
    int64_t fetchblock(int64_t block, void* dst, bool scan);
    bool getpiece(int64_t block, int64_t within, int64_t count, unsigned char* dst);
    // The bytes of [offset, offset + count) inside the content: 0 for count 0
    // at filesize, NOTFOUND for a negative request or one beyond the end.
    int64_t bytesinside(int64_t offset, int64_t count) const;
    int64_t getmemlocked(int64_t offset, int64_t count, unsigned char* dst);
    // getmemlocked of total (> 0) bytes inside the content on a file read
    // without sector alignment: each stretch of unchanged blocks in one read
    // of the file, rather than a read a block. NOTFOUND as getmemlocked.
    int64_t getrunslocked(int64_t offset, int64_t total, unsigned char* dst);
    ChangedBlock* writableblock(int64_t block, bool coveredwhole);
    // Writes blocks whole blocks from first on, from src, inside the content:
    // nodes made where missing, never read from the file.
    void putwhole(int64_t first, int64_t blocks, const unsigned char* src);
    void takeinformation();
    void closehandle(platform::Handle h);
    int savefailed(platform::Handle writer, int error);

    std::string filename;      // as opened; "Untitled..." for a new buffer
    ChangeTree tree;           // changed blocks, buffers of blocksize bytes
    mutable std::shared_mutex storelock; // guards tree, filesize and the handle
    ReadAhead readahead;       // windows for block scans of unchanged blocks
    uint64_t diskwrites = 0;   // savechanges, realchanges and becomefile calls
    ChangeWatch changewatch;   // told of changes of the content, or empty
    friend class ChangeNote;
};

// Whether a change of the file's length by n bytes may be held in memory:
// small changes always, larger ones when three copies, two blocks and the
// tree chunks fit in the memory available now.
bool memoryrule(int64_t n);
