/*
 * Queues bytes behind one pointer, data, which leads into a heap vector or past the header of a
 * shared file mapping, so that push, pop and append work alike on both. The length is kept in
 * memlen or in the mapped header, and length and setlength pick between them. Growth can move
 * data, so a pointer from unreadbytes must not be kept across a call that adds bytes. When a
 * mapped file cannot grow, its unread bytes go back to memory.
 */
#include "macros/streams/key_stream.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "macros/streams/macro_file.h"

KeyStream playqueue;

namespace {

constexpr size_t pageSize = 4096;

// Extends the file to size bytes by writing 8 bytes at its end.
bool extendFile(int fd, size_t size) {
    static const unsigned char tail[8] = {0xFA, 0xFA, 0xFA, 0xFA, 0, 0, 0, 0};
    // Writing the tail sets the file's size, and the gap before it reads as zeros. Growing from
    // 4096 to 8192 bytes writes at 8184, clear of the old data.
    return pwrite(fd, tail, sizeof tail, static_cast<off_t>(size - sizeof tail)) ==
           static_cast<ssize_t>(sizeof tail);
}

} // namespace

size_t KeyStream::length() const {
    if (!mapped())
        return memlen;
    const int32_t n = loadMacroCount(map);
    // A negative count reads as empty instead of turning into a huge size_t.
    return n < 0 ? 0 : static_cast<size_t>(n);
}

void KeyStream::setlength(size_t n) {
    if (mapped())
        storeMacroCount(map, static_cast<int32_t>(n));
    else
        memlen = n;
}

bool KeyStream::mapfile(int newfd, const std::string& name) {
    if (mapped())
        return true;
    // The unread bytes move from memory to the map.
    std::vector<unsigned char> unreadcopy(unreadbytes(), unreadbytes() + unread());
    path = name;
    fd = newfd;
    const size_t size = (cap / pageSize + 1) * pageSize;
    // mapsize changes the fields only once it has succeeded, so on failure data still leads to the
    // memory bytes.
    if (!mapsize(size)) {
        ::close(fd);
        fd = -1;
        return false;
    }
    writeMacroHeader(map, 0);
    if (!unreadcopy.empty())
        std::memcpy(data, unreadcopy.data(), unreadcopy.size());
    readpos = 0;
    setlength(unreadcopy.size());
    memory.clear();
    memory.shrink_to_fit();
    memlen = 0;
    return true;
}

bool KeyStream::mapsize(size_t size) {
    // The header keeps the count as a signed 32-bit number, which bounds the size.
    if (size > static_cast<size_t>(INT32_MAX) || !extendFile(fd, size))
        return false;
    // The file is extended first because touching a shared map past the end of its file raises
    // SIGBUS. The old map is released only after this one exists.
    void* m = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED)
        return false;
    // The new map shows the same file: header and data are there already.
    if (map && munmap(map, mapbytes) != 0)
        fputs("munmap failed\n", stderr);
    map = static_cast<unsigned char*>(m);
    mapbytes = size;
    data = map + macroHeaderSize;
    cap = size - macroHeaderSize;
    return true;
}

// Unmaps and closes the backing file, if any; the file itself stays.
void KeyStream::releasefile() {
    if (map && munmap(map, mapbytes) != 0)
        fputs("munmap failed\n", stderr);
    map = nullptr;
    mapbytes = 0;
    if (fd > 0)
        ::close(fd);
    fd = -1;
}

void KeyStream::tomemory(size_t size) {
    const size_t n = unread();
    std::vector<unsigned char> fresh(size);
    if (n > 0)
        std::memcpy(fresh.data(), unreadbytes(), n);
    // Must follow the copy, since unreadbytes points into the map released here. path stays set,
    // so close still deletes the file.
    releasefile();
    memory = std::move(fresh);
    data = memory.data();
    cap = size;
    memlen = n;
    readpos = 0;
}

void KeyStream::grow(size_t need, size_t memorycap) {
    if (need <= cap)
        return;
    if (mapped()) {
        // cap leaves out the 50 header bytes, so this doubles the file exactly: cap 4046 gives
        // 8192. A need of 9000 exceeds the 8142 data bytes there and doubles it again to 16384.
        size_t size = 2 * cap + 100;
        while (size - macroHeaderSize < need)
            size = 2 * size;
        if (mapsize(size))
            return;
        // No larger file: the stream goes on in memory, without crash safety.
        memorycap = size - macroHeaderSize;
    }
    if (memorycap < need)
        memorycap = need;
    if (mapped()) {
        tomemory(memorycap);
        return;
    }
    // Bytes already read are kept too, so readpos stays valid; data is fetched again because
    // resize may move the buffer.
    memory.resize(memorycap);
    data = memory.data();
    cap = memorycap;
}

int KeyStream::pop() {
    if (readpos >= length())
        return empty;
    int byte = data[readpos++];
    if (readpos == length())
        reset();
    return byte;
}

int KeyStream::peek() const { return readpos < length() ? data[readpos] : empty; }

void KeyStream::push(unsigned char byte) {
    if (readpos == length())
        reset();
    // Starting without a buffer, the capacity goes from 0 to 202 and then to 606.
    grow(length() + 1, 2 * cap + 202);
    data[length()] = byte;
    setlength(length() + 1);
}

void KeyStream::append(const unsigned char* bytes, size_t n) {
    if (readpos == length())
        reset();
    if (n == 0)
        return;
    grow(length() + n, 2 * cap + 2 * n + 200);
    std::memcpy(data + length(), bytes, n);
    setlength(length() + n);
}

void KeyStream::appendstream(const KeyStream& other) {
    if (&other == this) {
        // Growing could free the very bytes being appended, so a stream added to itself is copied
        // first.
        std::vector<unsigned char> copy(unreadbytes(), unreadbytes() + unread());
        append(copy.data(), copy.size());
        return;
    }
    append(other.unreadbytes(), other.unread());
}

void KeyStream::reset() {
    readpos = 0;
    if (data)
        setlength(0);
}

void KeyStream::droplast(size_t n) {
    // Capped at the unread bytes: a length below readpos would make unread wrap around.
    const size_t drop = n < unread() ? n : unread();
    setlength(length() - drop);
    if (readpos == length())
        reset();
}

void KeyStream::close() {
    releasefile();
    if (!path.empty())
        unlink(path.c_str());
    path.clear();
    memory.clear();
    memory.shrink_to_fit();
    data = nullptr;
    memlen = readpos = cap = 0;
}
