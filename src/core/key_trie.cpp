/*
 * Stores key sequences as paths of nodes, with the values in the leaves. Lookups and changes step
 * down through child, which hides whether a node keeps a list or an array. A node's list, array
 * and value share one union, so count and isArray decide which of them may be read. Changes put
 * cursor back at the root, since they may free the node it stood on.
 */
#include "core/key_trie.h"

#include <vector>

KeyTrie::KeyTrie(Disposer d) : root(new Node), cursor(root), disposer(d) {}

KeyTrie::~KeyTrie() {
    clear();
    delete root;
}

KeyTrie::Node* KeyTrie::child(const Node* n, unsigned char key) {
    if (n->isArray)
        return n->array[key];
    Node* c = n->list;
    for (int i = 0; i < n->count && c; ++i, c = c->next)
        if (c->key == key)
            return c;
    return nullptr;
}

// Prepends c to the list, or switches parent to the array form when c is its
// eleventh child.
void KeyTrie::addChild(Node* parent, Node* c) {
    if (!parent->isArray && parent->count == listLimit) {
        // The trailing parentheses set all 256 entries to null, which child returns for a key
        // without an edge.
        Node** array = new Node*[256]();
        for (Node* s = parent->list; s;) {
            Node* following = s->next;
            s->next = nullptr;
            array[s->key] = s;
            s = following;
        }
        // array overlays list in the union, so it is stored only after the loop has walked the old
        // siblings.
        parent->array = array;
        parent->isArray = true;
    }
    if (parent->isArray) {
        parent->array[c->key] = c;
    } else {
        c->next = parent->list;
        parent->list = c;
    }
    ++parent->count;
}

void KeyTrie::unlinkChild(Node* parent, Node* c) {
    if (parent->isArray) {
        parent->array[c->key] = nullptr;
    } else {
        // link is the address of the pointer leading to the current node, so the first child needs
        // no special case. c must be in the list, or the walk runs off its end.
        Node** link = &parent->list;
        while (*link != c)
            link = &(*link)->next;
        *link = c->next;
        c->next = nullptr;
    }
    --parent->count;
}

void KeyTrie::dispose(Value v) const {
    if (disposer)
        disposer(v);
}

void KeyTrie::freeChildren(Node* n) {
    // A root without children is an empty tree and holds no value to dispose.
    bool leaf = n != root && n->count == 0 && !n->isArray;
    if (leaf) {
        dispose(n->value);
    } else if (n->isArray) {
        for (int k = 0; k < 256; ++k)
            if (n->array[k])
                freeSubtree(n->array[k]);
        delete[] n->array;
    } else {
        for (Node* c = n->list; c;) {
            Node* following = c->next;
            freeSubtree(c);
            c = following;
        }
    }
    n->count = 0;
    n->isArray = false;
    n->list = nullptr;
}

void KeyTrie::freeSubtree(Node* n) {
    freeChildren(n);
    delete n;
}

KeyTrie::Value KeyTrie::feed(int key) {
    Node* c = (key >= 0 && key <= 255) ? child(cursor, static_cast<unsigned char>(key)) : nullptr;
    if (!c) {
        cursor = root;
        return unbound;
    }
    if (c->count > 0) {
        cursor = c;
        return prefix;
    }
    cursor = root;
    return c->value;
}

// With 1 2 bound, inserting 1 2 3 disposes the old value and hangs node 3 below node 2. With 1 2 3
// bound, inserting 1 2 frees node 3 and makes node 2 a leaf.
int KeyTrie::insert(const unsigned char* seq, int length, Value value) {
    cursor = root;
    if (length <= 0) {
        dispose(value);
        return static_cast<int>(emptySequence);
    }
    Node* n = root;
    for (int i = 0; i < length; ++i) {
        bool last = i == length - 1;
        Node* c = child(n, seq[i]);
        if (c) {
            if (last) {
                freeChildren(c);  // drops longer bindings, or the old value
                c->value = value;
                return 0;
            }
            if (c->count == 0) {  // a shorter binding: it gives way
                dispose(c->value);
                // The old value's bits would otherwise be read as a child pointer once the node
                // gets a child.
                c->list = nullptr;
            }
            n = c;
            continue;
        }
        // A fresh chain for the remaining keys.
        for (; i < length; ++i) {
            Node* fresh = new Node;
            fresh->key = seq[i];
            addChild(n, fresh);
            n = fresh;
        }
        n->value = value;
        return 0;
    }
    return 0;  // not reached: the loop returns at the last key
}

KeyTrie::Value KeyTrie::remove(const unsigned char* seq, int length) {
    cursor = root;
    if (length <= 0)
        return emptySequence;
    // Nodes have no link to their parent, so the way down is recorded: path[k - 1] is the parent
    // of path[k].
    std::vector<Node*> path{root};
    for (int i = 0; i < length; ++i) {
        Node* c = child(path.back(), seq[i]);
        if (!c)
            return notFound;
        bool last = i == length - 1;
        if (c->count == 0 && !last)
            return pastBinding;
        if (c->count > 0 && last)
            return onlyPrefix;
        path.push_back(c);
    }
    Node* leaf = path.back();
    Value v = leaf->value;
    // Unlink the leaf, then every inner node it leaves without children.
    for (std::size_t k = path.size() - 1; k > 0; --k) {
        Node* gone = path[k];
        // unlinkChild has already lowered this count, so a remainder means another binding runs
        // through the node. With 1 2 and 1 3 bound, removing 1 2 deletes node 2 and stops at node
        // 1, whose count is 1.
        if (gone != leaf && gone->count > 0)
            break;
        unlinkChild(path[k - 1], gone);
        if (gone->isArray)
            delete[] gone->array;
        delete gone;
    }
    return v;
}

KeyTrie::Value KeyTrie::find(const unsigned char* seq, int length) const {
    const Node* n = root;
    for (int i = 0; i < length; ++i) {
        n = child(n, seq[i]);
        if (!n)
            return unbound;
        if (n->count == 0)
            return i == length - 1 ? n->value : unbound;
    }
    // Reached when the keys end at an inner node, or when there are none; then the answer is
    // prefix if the tree has any binding.
    return length > 0 ? prefix : (root->count > 0 ? prefix : unbound);
}

void KeyTrie::clear() {
    freeChildren(root);
    cursor = root;
}

int KeyTrie::countLeaves(const Node* n, bool isRoot) {
    // isRoot keeps an empty tree from being counted as one binding.
    if (!isRoot && n->count == 0)
        return 1;
    int total = 0;
    if (n->isArray) {
        for (int k = 0; k < 256; ++k)
            if (n->array[k])
                total += countLeaves(n->array[k], false);
    } else {
        for (const Node* c = n->list; c; c = c->next)
            total += countLeaves(c, false);
    }
    return total;
}

int KeyTrie::bindingCount() const { return countLeaves(root, true); }
