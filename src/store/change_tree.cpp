// Red-black insertion after the classic sentinel formulation; the sentinel's
// fields are only ever read, which is what lets every tree share it.
#include "store/change_tree.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {
// The links lead back to the node itself and the colour is black, so code may read a missing
// child's or the root's parent's colour without a null test.
ChangedBlock sentinelnode = {&sentinelnode, &sentinelnode, &sentinelnode, 1, -1, nullptr, 0};
ChangedBlock* const nil = &sentinelnode;
} // namespace

// A full count with no chunk makes the first newslot allocate one. A block size below 1 becomes 1,
// which also keeps newbuffer from dividing by zero.
ChangeTree::ChangeTree(int64_t blocksize)
    : root(nil), chunk(nullptr), usedslots(slotsperchunk), count(0), chunkcount(0),
      buffersize(blocksize < 1 ? 1 : blocksize) {}

ChangeTree::~ChangeTree() { clear(); }

ChangedBlock* ChangeTree::find(int64_t block) const {
    ChangedBlock* n = root;
    while (n != nil) {
        if (block < n->block)
            n = n->left;
        else if (block > n->block)
            n = n->right;
        else
            return n;
    }
    return nullptr;
}

// Slot 0 is never handed out, so a chunk holds 255 nodes and the 256th insert starts a second
// chunk. The slot comes back unset; insert fills every field.
ChangedBlock* ChangeTree::newslot() {
    if (usedslots == slotsperchunk) {
        auto* fresh = new ChangedBlock[slotsperchunk];
        fresh[0].left = chunk; // slot 0 chains the chunks for clear()
        chunk = fresh;
        usedslots = 1;
        ++chunkcount;
    }
    return &chunk[usedslots++];
}

// link is the address of the pointer to overwrite, so an empty tree (link is &root) needs no
// special case. An equal key would go right and make a duplicate, hence the caller's duty to check
// first.
ChangedBlock* ChangeTree::insert(int64_t block, int64_t length, unsigned char* buffer) {
    ChangedBlock* parent = nil;
    ChangedBlock** link = &root;
    while (*link != nil) {
        parent = *link;
        link = block < parent->block ? &parent->left : &parent->right;
    }
    // Nothing is linked before both allocations succeeded.
    ChangedBlock* z = newslot();
    if (!buffer) {
        buffer = newbuffer();
        std::memset(buffer, 0, std::size_t(buffersize));
    }
    *z = ChangedBlock{nil, nil, parent, 0, block, buffer, length};
    *link = z;
    ++count;
    // The new node is red, which leaves the black heights alone; only a red parent can now break a
    // rule.
    fixafterinsert(z);
    return z;
}

ChangedBlock* ChangeTree::insertfull(int64_t block) { return insert(block, buffersize, newbuffer()); }

namespace {
// Slabs grow from this many buffers up to slabbytes.
constexpr std::size_t firstslabbuffers = 16;
constexpr std::size_t slabbytes = std::size_t(2) << 20;
} // namespace

unsigned char* ChangeTree::newbuffer() {
    if (!freebuffers.empty()) {
        unsigned char* b = freebuffers.back();
        freebuffers.pop_back();
        return b;
    }
    const std::size_t size = std::size_t(buffersize);
    if (slabs.empty() || slabused == slabbuffers) {
        // With 2048-byte blocks most is 1024, so slabs hold 16, 32, 64 and so on up to 1024
        // buffers. A block larger than slabbytes gives 0, raised to 1: one buffer per slab.
        const std::size_t most = std::max<std::size_t>(1, slabbytes / size);
        const std::size_t buffers = slabs.empty() ? std::min(firstslabbuffers, most) : std::min(2 * slabbuffers, most);
        // Not zeroed: the pages stay untouched until the buffers are filled.
        slabs.emplace_back(new unsigned char[buffers * size]);
        slabbuffers = buffers;
        slabused = 0;
    }
    return slabs.back().get() + size * slabused++;
}

// The memory stays in its slab and only the pointer is kept. The buffer given back last is handed
// out first, with its old bytes still in it.
void ChangeTree::freebuffer(unsigned char* buffer) {
    if (buffer)
        freebuffers.push_back(buffer);
}

// Lifts x's right child into x's place, keeping the key order. That child must be a real node, or
// the shared sentinel would be written to.
void ChangeTree::rotateleft(ChangedBlock* x) {
    ChangedBlock* y = x->right;
    x->right = y->left;
    // Without this test the sentinel's parent would be overwritten for every tree.
    if (y->left != nil)
        y->left->parent = x;
    y->parent = x->parent;
    if (x->parent == nil)
        root = y;
    else if (x == x->parent->left)
        x->parent->left = y;
    else
        x->parent->right = y;
    y->left = x;
    x->parent = y;
}

void ChangeTree::rotateright(ChangedBlock* x) {
    ChangedBlock* y = x->left;
    x->left = y->right;
    if (y->right != nil)
        y->right->parent = x;
    y->parent = x->parent;
    if (x->parent == nil)
        root = y;
    else if (x == x->parent->right)
        x->parent->right = y;
    else
        x->parent->left = y;
    y->right = x;
    x->parent = y;
}

// Repairs a red node under a red parent. A red parent is never the root, which is black between
// inserts, so the grandparent is a real node.
void ChangeTree::fixafterinsert(ChangedBlock* z) {
    while (z->parent->colour == 0) {
        ChangedBlock* p = z->parent;
        ChangedBlock* g = p->parent;
        bool leftside = p == g->left;
        ChangedBlock* uncle = leftside ? g->right : g->left;
        // Red uncle: the grandparent's black moves down to both its children, so black heights
        // stay equal, and only the grandparent, now red, can clash further up.
        if (uncle->colour == 0) {
            p->colour = 1;
            uncle->colour = 1;
            g->colour = 0;
            z = g;
            continue;
        }
        if (leftside) {
            // An inner grandchild is first turned outward. With 30 over 10 over 20, rotating 10
            // left puts 20 above it; rotating 30 right then leaves a black 20 over red 10 and 30,
            // which ends the loop.
            if (z == p->right) {
                z = p;
                rotateleft(z);
            }
            z->parent->colour = 1;
            z->parent->parent->colour = 0;
            rotateright(z->parent->parent);
        } else {
            if (z == p->left) {
                z = p;
                rotateright(z);
            }
            z->parent->colour = 1;
            z->parent->parent->colour = 0;
            rotateleft(z->parent->parent);
        }
    }
    // The root can be red here, as the very first node or after recolouring reached it.
    root->colour = 1;
}

// Every node and buffer pointer handed out before is dead after this. The free list points into
// the slabs, so it is emptied with them and nothing in it is deleted.
void ChangeTree::clear() {
    slabs.clear();
    slabbuffers = slabused = 0;
    freebuffers.clear();
    freebuffers.shrink_to_fit();
    while (chunk) {
        // The link lives inside the chunk, so it is read before the chunk is freed.
        ChangedBlock* previous = chunk[0].left;
        delete[] chunk;
        chunk = previous;
    }
    root = nil;
    usedslots = slotsperchunk;
    count = 0;
    chunkcount = 0;
}

void ChangeTree::reset(int64_t blocksize) {
    // Clearing comes first because the slabs and returned buffers were cut for the old size.
    clear();
    buffersize = blocksize < 1 ? 1 : blocksize;
}

ChangedBlock* ChangeTree::first() const {
    if (root == nil)
        return nullptr;
    ChangedBlock* n = root;
    while (n->left != nil)
        n = n->left;
    return n;
}

ChangedBlock* ChangeTree::next(ChangedBlock* n) const {
    if (n->right != nil) {
        n = n->right;
        while (n->left != nil)
            n = n->left;
        return n;
    }
    // With no right subtree, the successor is the first ancestor reached from its left side;
    // climbing out past the root means n was the last.
    ChangedBlock* p = n->parent;
    while (p != nil && n == p->right) {
        n = p;
        p = p->parent;
    }
    return p == nil ? nullptr : p;
}

// best is the smallest fitting key so far, and going left looks for a smaller one. With blocks 2,
// 5 and 9, asking for 6 gives 9, for 5 gives 5 and for 10 gives null.
ChangedBlock* ChangeTree::lowerbound(int64_t block) const {
    ChangedBlock* best = nullptr;
    ChangedBlock* n = root;
    while (n != nil) {
        if (n->block >= block) {
            best = n;
            n = n->left;
        } else {
            n = n->right;
        }
    }
    return best;
}

// Each subtree must keep its keys within lo..hi, which catches a key misplaced under a distant
// ancestor too. Faults only clear *ok, and the walk goes on.
int ChangeTree::blackheight(const ChangedBlock* n, int64_t lo, int64_t hi, bool* ok) const {
    if (n == nil)
        return 1;
    if (n->block < lo || n->block > hi)
        *ok = false;
    if (n->left != nil && n->left->parent != n)
        *ok = false;
    if (n->right != nil && n->right->parent != n)
        *ok = false;
    if (n->colour == 0 && (n->left->colour == 0 || n->right->colour == 0))
        *ok = false;
    int l = blackheight(n->left, lo, n->block - 1, ok);
    int r = blackheight(n->right, n->block + 1, hi, ok);
    if (l != r)
        *ok = false;
    return l + int(n->colour == 1);
}

bool ChangeTree::valid() const {
    bool ok = root->colour == 1 && (root == nil || root->parent == nil);
    blackheight(root, INT64_MIN, INT64_MAX, &ok);
    std::size_t seen = 0;
    // Counting by first and next tests the walk itself against count.
    for (ChangedBlock* n = first(); n; n = next(n))
        ++seen;
    ok = ok && seen == count && nil->colour == 1 && nil->left == nil && nil->right == nil;
    return ok;
}
