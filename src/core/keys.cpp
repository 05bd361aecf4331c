#include "core/keys.h"

#include <csignal>

#include "core/settings.h"
#include "core/signal_state.h"

namespace {

// The second half of a key delivered in two parts: the meta byte without bit
// 7 (-1: none), or, when escapeNext is set, the byte after an Escape, still
// to be read with the delay. Kept apart so that a meta Escape (0x9B) reads as
// Escape, Escape like the two keys it stands for.
int splitKey = -1;
bool escapeNext = false;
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

// What a wait that woke up stands for when it is not a byte: the redraw key,
// delivered as it is (never recorded, never split).
constexpr int wokeForRedraw = -3;
// The same for what a background task has to draw, where the wait ends on it.
constexpr int wokeForPaint = -4;

// What ends a wait besides a byte: the quit character comes as its key; a
// pending signal (a hang-up recorded for a terminal that is gone among them)
// ends every wait; a continue signal, and a size change or a background
// notice where the wait ends on one, make it redraw. -1 when nothing does and the wait goes on.
int wakeKey(bool endsOnResize, bool endsOnPaint) {
    if (quitKeyPending.exchange(0))
        return 28;
    if (pendingSignal.load() != 0)
        return keySignalled;
    if (continuePending.exchange(0))
        return wokeForRedraw;
    if (endsOnResize && resizePending.exchange(0))
        return wokeForRedraw;
    if (endsOnResize && noticePending.exchange(0))
        return wokeForRedraw;
    if (endsOnPaint && paintPending.exchange(0))
        return wokeForPaint;
    return -1;
}

// A blocking wait of the source. A size change noted after the last refresh
// but before this wait would otherwise leave the old screen up until the
// next key: it is answered as one during the wait is.
int waitForByte(KeySource& src, bool endsOnResize, bool endsOnPaint) {
    for (;;) {
        const int early = wakeKey(endsOnResize, endsOnPaint);
        if (early != -1)
            return early;
        const int b = src.next();
        if (b >= 0)
            return b;
        if (b != KeySource::woken) {
            // End of input or a read error: the terminal is gone.
            recordSignal(SIGHUP);
            return keySignalled;
        }
    }
}

// The byte after an Escape, or lone-escape when none comes within the delay.
int afterEscape(KeySource& src) {
    int b = src.nextWithin(clampTenths(settings.escapeDelay));
    return b >= 0 ? b : keyLoneEscape;
}

}  // namespace

void setKeyStreamHooks(const KeyStreamHooks& hooks) { streamHooks = hooks; }

void resetKeyReader() {
    splitKey = -1;
    escapeNext = false;
}

void stopKeyPlayback() {
    if (streamHooks.stopPlayback)
        streamHooks.stopPlayback();
}

namespace {

int readKeyWaiting(KeySource& src, bool endsOnResize, bool endsOnPaint = false) {
    if (pendingSignal.load() != 0) {
        if (interruptPending())
            stopKeyPlayback();
        return keySignalled;
    }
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
    int b = waitForByte(src, endsOnResize, endsOnPaint);
    if (b == wokeForRedraw)
        return keyRedraw;
    if (b == wokeForPaint)
        return keyRepaint;
    if (b < 0)
        return b;
    // A byte with the high bit set is Meta with the byte without it, unless
    // the terminal sends UTF-8: then it belongs to a typed character.
    if (b >= 128 && !settings.utf8Keys) {
        splitKey = b - 128;
        b = keyEscape;
    } else if (b == keyEscape) {
        escapeNext = true;
    }
    return recorded(b);
}

}  // namespace

int readKeyNoJumpFrom(KeySource& src) { return readKeyWaiting(src, false); }

int readKeyFrom(KeySource& src) { return readKeyWaiting(src, true); }

int readEditorKeyFrom(KeySource& src) { return readKeyWaiting(src, true, true); }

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
