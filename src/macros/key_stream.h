// KeyStream: a growable queue of key bytes. The play queue is one; the
// recorder keeps another. Unread bytes run from readpos to the end.
#pragma once

#include <climits>
#include <cstddef>
#include <vector>

class KeyStream {
  public:
    // What pop and peek give for an empty stream.
    static constexpr int empty = INT_MIN;

    // The next unread byte, taken (pop) or not (peek); empty when none. When
    // the last byte is taken the stream starts over at length 0.
    int pop();
    int peek() const;
    void push(unsigned char byte);
    void append(const unsigned char* bytes, size_t n);
    // Forgets every byte.
    void reset();
    size_t unread() const { return data.size() - readpos; }

  private:
    std::vector<unsigned char> data;
    size_t readpos = 0;
};

// The bytes waiting to be read as keys, ahead of the terminal.
extern KeyStream playqueue;

// Plugs the play queue into the key reader.
void installPlayQueue();
