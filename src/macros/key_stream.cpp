#include "macros/key_stream.h"

#include "core/keys.h"
#include "core/signals.h"

KeyStream playqueue;

int KeyStream::pop() {
    if (readpos >= data.size())
        return empty;
    int byte = data[readpos++];
    if (readpos == data.size())
        reset();
    return byte;
}

int KeyStream::peek() const { return readpos < data.size() ? data[readpos] : empty; }

void KeyStream::push(unsigned char byte) {
    if (readpos == data.size())
        reset();
    data.push_back(byte);
}

void KeyStream::append(const unsigned char* bytes, size_t n) {
    if (readpos == data.size())
        reset();
    data.insert(data.end(), bytes, bytes + n);
}

void KeyStream::reset() {
    data.clear();
    readpos = 0;
}

namespace {

int peekPlayback() {
    int b = playqueue.peek();
    return b == KeyStream::empty ? -1 : b;
}

int popPlayback() {
    int b = playqueue.pop();
    return b == KeyStream::empty ? -1 : b;
}

} // namespace

void installPlayQueue() {
    KeyStreamHooks hooks;
    hooks.peekPlayback = peekPlayback;
    hooks.popPlayback = popPlayback;
    setKeyStreamHooks(hooks);
    // An interrupt stops a playback in progress.
    stopPlaybackHook = [] { playqueue.reset(); };
}
