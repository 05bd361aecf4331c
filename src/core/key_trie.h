// KeyTrie: a tree of key-byte sequences. Each bound sequence ends at a leaf
// that holds one value; every inner node is a proper prefix of at least one
// binding. A sequence is therefore either bound or a prefix, never both.
//
// The tree owns its nodes and, when it was given a disposer, its values: a
// value that a new binding replaces or drops, and every value left at clear()
// or destruction, is handed to the disposer. remove() gives the value back to
// the caller instead. The tree also holds a cursor, the node reached by the
// keys fed so far, so one sequence can be fed across several reads.
//
// Nodes keep their children in a short singly linked list while they have at
// most ten; adding the eleventh switches the node to an array of 256 child
// pointers indexed by key byte, which it keeps from then on (see
// docs/key_trie.md).
#pragma once

#include <cstdint>

class KeyTrie {
  public:
    // A leaf's value: a pointer or a small integer, chosen by the owner.
    using Value = std::intptr_t;
    // Called for every value the tree drops; may be null (values not owned).
    using Disposer = void (*)(Value);

    // Answers of feed() besides a leaf's value.
    static constexpr Value prefix = -1;   // the keys so far lead further
    static constexpr Value unbound = -2;  // no binding has these keys
    // Failures of remove().
    static constexpr Value notFound = -2;       // a key has no edge
    static constexpr Value emptySequence = -3;  // length 0
    static constexpr Value pastBinding = -4;    // a binding ends before the last key
    static constexpr Value onlyPrefix = -5;     // the keys end at an inner node

    // Most children a node keeps in its list form.
    static constexpr int listLimit = 10;

    explicit KeyTrie(Disposer disposer = nullptr);
    ~KeyTrie();
    KeyTrie(const KeyTrie&) = delete;
    KeyTrie& operator=(const KeyTrie&) = delete;

    // Advances the cursor by key (0..255; anything else has no edge). Returns
    // the value of the leaf reached (cursor back at the root), prefix (cursor
    // on the inner node), or unbound (cursor back at the root).
    Value feed(int key);
    // Forgets the keys fed so far.
    void resetCursor() { cursor = root; }
    // True when no sequence is in progress.
    bool atRoot() const { return cursor == root; }

    // Binds seq[0..length-1] to value, replacing a binding of the same keys,
    // every longer binding that starts with them and every shorter binding
    // they start with. Returns 0; with length <= 0 nothing is bound, the value
    // is disposed and emptySequence is returned. Resets the cursor.
    int insert(const unsigned char* seq, int length, Value value);
    // Unbinds seq and frees the inner nodes left without children. Returns the
    // value (the caller owns it now), or notFound, emptySequence, pastBinding
    // or onlyPrefix with the tree unchanged. Resets the cursor.
    Value remove(const unsigned char* seq, int length);
    // The answer feed() would give for the whole sequence, without moving the
    // cursor: a value, prefix or unbound (also for length 0).
    Value find(const unsigned char* seq, int length) const;
    // Frees every node and disposes every value; the tree is then empty.
    void clear();
    // Number of bound sequences (walks the tree).
    int bindingCount() const;

  private:
    struct Node {
        int count = 0;          // number of children; 0 for a leaf
        unsigned char key = 0;  // the edge byte leading to this node
        bool isArray = false;   // children in the 256-pointer array (kept once set)
        union {
            Node* list;    // list form: first child, the rest linked by next
            Node** array;  // array form: child for each key byte, or null
            Value value;   // leaf (count 0, not the root): its value
        };
        Node* next = nullptr;  // next sibling in the parent's list
        Node() : list(nullptr) {}
    };

    static Node* child(const Node* n, unsigned char key);
    static void addChild(Node* parent, Node* c);
    static void unlinkChild(Node* parent, Node* c);
    // Frees the children of n (recursively) and makes it an empty node.
    void freeChildren(Node* n);
    void freeSubtree(Node* n);
    void dispose(Value v) const;
    static int countLeaves(const Node* n, bool isRoot);

    Node* root;
    Node* cursor;  // the node reached by the keys fed so far
    Disposer disposer;
};
