/*
 * Keeps marks in a doubly linked list behind a sentinel head, with a trie leading from keys to
 * marks. The list owns the marks and the trie only borrows pointers, so remove clears a binding
 * before freeing its mark. Each linked mark has a non-null prev, so unlinking needs no special
 * case for the first.
 */
#include "marks/list/mark_list.h"

#include <cstring>

MarkList::MarkList() : last(&head), cursor(&head) {}

MarkList::~MarkList() { clear(); }

int MarkList::add(const unsigned char* keys, int keylen, int64_t offset,
                  std::unique_ptr<unsigned char[]> preview, int previewlen) {
    auto* m = new Mark;
    m->keylen = keylen > 0 ? keylen : 0;
    // The extra byte stays zero and gives a mark without keys a real buffer too.
    m->keys = std::make_unique<unsigned char[]>(static_cast<size_t>(m->keylen) + 1);
    if (m->keylen > 0)
        std::memcpy(m->keys.get(), keys, static_cast<size_t>(m->keylen));
    m->offset = offset;
    m->preview = std::move(preview);
    m->previewlen = previewlen;
    m->prev = last;
    last->next = m;
    last = m;
    return trie.insert(m->keys.get(), m->keylen, reinterpret_cast<KeyTrie::Value>(m));
}

void MarkList::remove(Mark* mark) {
    if (mark == nullptr || mark == &head)
        return;
    // Another mark with the same keys may hold the binding, which must then survive.
    if (trie.find(mark->keys.get(), mark->keylen) == reinterpret_cast<KeyTrie::Value>(mark))
        trie.remove(mark->keys.get(), mark->keylen);
    if (cursor == mark)
        cursor = mark->next ? mark->next : mark->prev;
    mark->prev->next = mark->next;
    if (mark->next)
        mark->next->prev = mark->prev;
    else
        last = mark->prev;
    delete mark;
}

int MarkList::clear() {
    int n = 0;
    while (last != &head) {
        remove(last);
        ++n;
    }
    return n;
}

Mark* MarkList::next() {
    if (cursor->next == nullptr)
        return nullptr;
    cursor = cursor->next;
    return cursor;
}

Mark* MarkList::current() {
    if (cursor == &head)
        return nullptr;
    Mark* m = cursor;
    // Stepping back makes a following next return this same mark again.
    cursor = cursor->prev;
    return m;
}

void MarkList::setcurrent(Mark* mark) {
    if (mark != nullptr)
        cursor = mark;
}

int MarkList::count() const {
    int n = 0;
    for (const Mark* m = head.next; m; m = m->next)
        ++n;
    return n;
}
