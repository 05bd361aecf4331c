// The marks of one editor: remembered file offsets, each bound to the key
// sequence typed when it was made and holding a preview of the bytes found
// there. The list keeps the order in which marks were added and a cursor
// that the stepping procedures and the lists start from; a key trie finds a
// mark by its keys. A background search adds marks from its own thread, so
// every use of a list happens with its markslock held.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/key_trie.h"

// Longest key sequence a mark is made with.
inline constexpr int maxMarkKeys = 119;

struct Mark {
    int32_t keylen = 0;
    std::unique_ptr<unsigned char[]> keys;
    int64_t offset = 0;
    // previewlen bytes found at offset (zeros past the end of the file),
    // followed by a zero byte.
    std::unique_ptr<unsigned char[]> preview;
    int previewlen = 0;
    Mark* next = nullptr;
    Mark* prev = nullptr;
};

// A lock of one owner at a time that also tells, without blocking, whether
// it is held (asked when an interrupt arrives).
class MarksLock {
  public:
    void lock() {
        mutex.lock();
        taken.store(true);
    }
    void unlock() {
        taken.store(false);
        mutex.unlock();
    }
    bool held() const { return taken.load(); }

  private:
    std::mutex mutex;
    std::atomic<bool> taken{false};
};

class MarkList {
  public:
    MarkList();
    ~MarkList();
    MarkList(const MarkList&) = delete;
    MarkList& operator=(const MarkList&) = delete;

    // Appends a mark (the keys copied, the preview of previewlen + 1 bytes
    // taken over) and binds its keys to it. Returns KeyTrie::insert's result.
    int add(const unsigned char* keys, int keylen, int64_t offset,
            std::unique_ptr<unsigned char[]> preview, int previewlen);
    // Unlinks and frees mark. Its keys are unbound only while they still
    // lead to it. A cursor on it moves to the following mark, or to the
    // previous one when it was the last.
    void remove(Mark* mark);
    // Removes every mark, last first; returns how many there were.
    int clear();
    // The cursor moves to the following mark, which is returned; null (the
    // cursor unchanged) when it is on the last mark.
    Mark* next();
    // The mark under the cursor, the cursor then moving back one; null when
    // the cursor is before the first mark.
    Mark* current();
    // Puts the cursor before the first mark.
    void rewind() { cursor = &head; }
    // Puts the cursor on mark (null is ignored).
    void setcurrent(Mark* mark);
    bool isempty() const { return head.next == nullptr; }

    // The first mark and the mark under the cursor, or null; for walking the
    // list and for putting the cursor back.
    Mark* first() const { return head.next; }
    Mark* cursormark() const { return cursor == &head ? nullptr : cursor; }
    int count() const;

    // Finds marks by their keys; the values are Mark pointers, not owned.
    KeyTrie trie;
    MarksLock markslock;

  private:
    Mark head;       // sentinel: head.next is the first mark
    Mark* last;      // the last mark, or &head
    Mark* cursor;    // a mark, or &head
};
