// The change tree: a red-black tree of the blocks of a file that have been
// written to, keyed by block number, each with its own block buffer. Missing
// children are one shared black sentinel (never written, so any number of
// trees on any threads may share it). Nodes are never removed one by one:
// the whole tree is cleared at once. Node records come from pooled chunks of
// 256 slots (14,336 bytes), the first slot of each linking to the previous
// chunk. Block buffers are cut from slabs that the tree allocates, growing
// from 16 buffers to 2 MiB, and a buffer given back is used again first; so
// clearing costs one free per slab and one per chunk, and the pages of a
// slab are first touched by whoever fills its buffers.
// The tree has no lock: its owner (FileStore) serialises access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ChangedBlock {
    ChangedBlock* left;
    ChangedBlock* right;
    ChangedBlock* parent;
    int64_t colour;         // 1 black, 0 red
    int64_t block;          // block number, the key
    unsigned char* buffer;  // blocksize bytes, owned by the tree
    int64_t length;         // valid bytes at the start of buffer
};
static_assert(sizeof(ChangedBlock) == 56, "256 node slots fill a 14,336-byte chunk");

class ChangeTree {
  public:
    static constexpr int slotsperchunk = 256;
    static constexpr std::size_t chunkbytes = slotsperchunk * sizeof(ChangedBlock);

    // Every node gets a zeroed buffer of blocksize bytes (at least 1).
    explicit ChangeTree(int64_t blocksize);
    ~ChangeTree();
    ChangeTree(const ChangeTree&) = delete;
    ChangeTree& operator=(const ChangeTree&) = delete;

    // The node of block, or null. O(log n).
    ChangedBlock* find(int64_t block) const;
    // Inserts block, which must not be in the tree, with the given valid
    // length and buffer: one newbuffer() gave out, which the node takes over,
    // or null for a fresh zeroed one. Returns the new node.
    ChangedBlock* insert(int64_t block, int64_t length, unsigned char* buffer = nullptr);
    // A buffer of blocksize() bytes for insert or for replacing a node's
    // buffer, its content unspecified. Owned by the tree: clear() frees it.
    unsigned char* newbuffer();
    // Gives back a buffer of newbuffer() that no node holds, for reuse.
    void freebuffer(unsigned char* buffer);
    // Inserts block, which must not be in the tree, valid for all blocksize()
    // bytes of a new buffer that is not zeroed: for a caller that fills it
    // whole at once.
    ChangedBlock* insertfull(int64_t block);
    // Clears the tree and gives later nodes buffers of blocksize bytes.
    void reset(int64_t blocksize);
    // Frees every buffer and every chunk; the tree is empty afterwards.
    void clear();

    // In-order walk: first()/next() ascend, null after the last.
    ChangedBlock* first() const;
    ChangedBlock* next(ChangedBlock* node) const;
    // The node with the smallest block number >= block, or null.
    ChangedBlock* lowerbound(int64_t block) const;

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    std::size_t chunks() const { return chunkcount; }
    int64_t blocksize() const { return buffersize; }

    // Checks the red-black and search-tree properties and the parent links.
    // Returns true when they all hold (for tests).
    bool valid() const;

  private:
    ChangedBlock* newslot();
    void rotateleft(ChangedBlock* x);
    void rotateright(ChangedBlock* x);
    void fixafterinsert(ChangedBlock* z);
    int blackheight(const ChangedBlock* n, int64_t lo, int64_t hi, bool* ok) const;

    // The block buffers: slabs of whole buffers, the newest last and filled
    // up to slabused buffers of its slabbuffers, and the buffers given back.
    std::vector<std::unique_ptr<unsigned char[]>> slabs;
    std::size_t slabbuffers = 0;
    std::size_t slabused = 0;
    std::vector<unsigned char*> freebuffers;

    ChangedBlock* root;         // the sentinel when empty
    ChangedBlock* chunk;        // newest chunk; slot 0 links to the previous
    int usedslots;              // slots taken in the newest chunk, 1..256
    std::size_t count;          // nodes in the tree
    std::size_t chunkcount;     // chunks allocated
    int64_t buffersize;         // bytes of every node buffer
};
