#include "core/keys.h"
#include "core/settings.h"

#include <cerrno>

#include "core/key_wait.h"

volatile sig_atomic_t inKeyWait = 0;
volatile sig_atomic_t resizePending = 0;
sigjmp_buf keyReaderJump;


namespace {

// The second half of a key delivered in two parts: the meta byte without bit
// 7 (-1: none), or, when escapeNext is set, the byte after an Escape, still
// to be read with the delay. Kept apart so that a meta Escape (0x9B) reads as
// Escape, Escape like the two keys it stands for.
int splitKey = -1;
bool escapeNext = false;
// Set while readKey has a valid jump point: the waits then raise inKeyWait.
bool jumpArmed = false;
KeyStreamHooks streamHooks;

int clampTenths(int tenths) { return tenths < 1 ? 1 : (tenths > 255 ? 255 : tenths); }

int playbackKey() { return streamHooks.popPlayback ? streamHooks.popPlayback() : -1; }

bool recording() { return streamHooks.isRecording && streamHooks.isRecording(); }

// Hands a delivered key to the recorder; a swallowed key becomes -1.
int recorded(int key) {
    if (key >= 0 && recording() && streamHooks.recordKey && streamHooks.recordKey(key))
        return keySwallowed;
    return key;
}

// A blocking wait of the source, open to the resize jump while readKey waits.
template <typename Wait>
int waitForByte(Wait wait) {
    if (jumpArmed) {
        inKeyWait = 1;
        // A size change noted after the last refresh but before this wait
        // would otherwise leave the old screen up until the next key: answer
        // it as a size change during the wait is answered.
        if (resizePending) {
            resizePending = 0;
            siglongjmp(keyReaderJump, SIGWINCH);
        }
    }
    int b = wait();
    inKeyWait = 0;
    return b;
}

// The byte after an Escape, or lone-escape when none comes within the delay.
int afterEscape(KeySource& src) {
    int b = waitForByte([&] { return src.nextWithin(clampTenths(settings.escapeDelay)); });
    return b >= 0 ? b : keyLoneEscape;
}

}  // namespace

void setKeyStreamHooks(const KeyStreamHooks& hooks) { streamHooks = hooks; }

void resetKeyReader() {
    splitKey = -1;
    escapeNext = false;
}

int readKeyNoJumpFrom(KeySource& src) {
    int queued = playbackKey();
    if (queued >= 0)
        return recorded(queued & 0xff);
    if (escapeNext) {
        escapeNext = false;
        return recorded(afterEscape(src));
    }
    if (splitKey >= 0) {
        int split = splitKey;
        splitKey = -1;
        return recorded(split);
    }
    int b = waitForByte([&] { return src.next(); });
    if (b >= 128) {
        splitKey = b - 128;
        b = keyEscape;
    } else if (b == keyEscape) {
        escapeNext = true;
    }
    return recorded(b);
}

int readKeyFrom(KeySource& src) {
    // The jump point is set before inKeyWait can be raised, so a signal never
    // jumps to a stale one.
    if (sigsetjmp(keyReaderJump, 1) != 0) {
        inKeyWait = 0;
        jumpArmed = false;
        return keyRedraw;
    }
    jumpArmed = true;
    int key = readKeyNoJumpFrom(src);
    jumpArmed = false;
    return key;
}

int inputPendingFrom(KeySource& src) {
    if (streamHooks.peekPlayback) {
        int queued = streamHooks.peekPlayback();
        if (queued == keyPause) {
            playbackKey();
            return 0;
        }
        if (queued >= 0)
            return 1;
    }
    if (splitKey >= 0 || escapeNext)
        return 1;
    int b = src.poll();
    if (b >= 0) {
        src.pushBack(b);
        if (b != 0)
            return 1;
    }
    if (recording() && streamHooks.recordKey)
        streamHooks.recordKey(-1);
    return 0;
}

int readKeySequenceFrom(KeySource& src, unsigned char* out, int max) {
    if (max < 1)
        return 0;
    int n = 0;
    auto store = [&](int key) {
        if (key >= 0 && key <= 255)
            out[n++] = static_cast<unsigned char>(key);
    };
    store(readKeyFrom(src));
    for (int i = 1; i < max; ++i) {
        if (!inputPendingFrom(src))
            src.pause(10);
        if (!inputPendingFrom(src)) {
            src.pause(10);
            break;
        }
        store(readKeyFrom(src));
    }
    src.discard();
    resetKeyReader();
    return n;
}
