// KeyStream: a growable queue of key bytes, held in memory or in a file
// mapped shared into memory. The play queue is a memory stream; the recorder
// keeps a mapped one, so that the keys of a recording reach the file as they
// are typed and survive a crash of the editor. Unread bytes run from readpos
// to the length. A mapped file holds the macro header in its first 50 bytes
// (the length kept current at offset 46) and the data from offset 50.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KeyStream {
  public:
    // What pop and peek give for an empty stream.
    static constexpr int empty = INT_MIN;

    KeyStream() = default;
    ~KeyStream() { close(); }
    KeyStream(const KeyStream&) = delete;
    KeyStream& operator=(const KeyStream&) = delete;

    // Moves the stream into the file fd (open for reading and writing, owned
    // by the stream from now on) named path, deleted when the stream closes.
    // On failure the stream stays in memory (the file is still deleted at
    // close). Returns true when the stream is now mapped.
    bool mapfile(int fd, const std::string& path);

    // The next unread byte (0..255), taken (pop) or not (peek); empty when
    // none. When the last byte is taken the stream starts over at length 0.
    int pop();
    int peek() const;
    void push(unsigned char byte);
    void append(const unsigned char* bytes, size_t n);
    // Appends the unread bytes of another stream.
    void appendstream(const KeyStream& other);
    // Forgets every byte.
    void reset();
    // Drops up to n bytes from the end of the unread ones.
    void droplast(size_t n);
    // Unmaps and closes the file, deleting it, or frees the memory. The
    // stream is then an empty memory stream.
    void close();

    size_t unread() const { return length() - readpos; }
    const unsigned char* unreadbytes() const { return data + readpos; }
    bool mapped() const { return fd > 0 && map; }
    // The backing file's name, empty for a memory stream never mapped.
    const std::string& filename() const { return path; }
    size_t capacity() const { return cap; }

  private:
    size_t length() const;
    void setlength(size_t n);
    // Makes room for at least need bytes of data; growth in memory to
    // memorycap, in a file to twice the capacity plus 100 bytes.
    void grow(size_t need, size_t memorycap);
    // Extends the file to size bytes and maps it; false on failure.
    bool mapsize(size_t size);
    // Continues in memory with a data area of size bytes.
    void tomemory(size_t size);
    void releasefile();

    int fd = -1;
    std::string path;
    unsigned char* data = nullptr;
    size_t memlen = 0;
    size_t readpos = 0;
    size_t cap = 0;
    std::vector<unsigned char> memory;
    unsigned char* map = nullptr;
    size_t mapbytes = 0;
};

// The bytes waiting to be read as keys, ahead of the terminal.
extern KeyStream playqueue;
