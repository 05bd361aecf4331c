// The key reader's logic on a scripted byte source: the Escape delay, the
// meta split, playback and recording, what signals make of a wait, and key
// sequences.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <vector>

#include "core/signal_state.h"
#include "core/keys.h"
#include "core/settings.h"

namespace {

// Bytes typed in bursts: a burst is available at once; the gap between two
// bursts is longer than any Escape delay. Waits without input end a burst.
using Bursts = std::vector<std::vector<int>>;

class ScriptedSource : public KeySource {
  public:
    explicit ScriptedSource(std::vector<std::vector<int>> bursts) {
        for (auto& b : bursts)
            this->bursts.emplace_back(b.begin(), b.end());
    }
    int next() override {
        dropEmpty();
        if (bursts.empty())
            return -1;
        return take();
    }
    int nextWithin(int tenths) override {
        lastDelay = tenths;
        if (bursts.empty() || bursts.front().empty()) {
            dropEmpty();
            return -1;  // the gap to the next burst is too long
        }
        return take();
    }
    int poll() override { return bursts.empty() || bursts.front().empty() ? -1 : take(); }
    void pushBack(int byte) override {
        if (bursts.empty())
            bursts.emplace_back();
        bursts.front().push_front(byte);
    }
    void discard() override { bursts.clear(); }
    void pause(int ms) override {
        paused += ms;
        // A pause lets the next burst arrive only when it is part of one key
        // press: here never, so an exhausted burst stays exhausted.
    }
    int lastDelay = 0;
    int paused = 0;

  private:
    int take() {
        int b = bursts.front().front();
        bursts.front().pop_front();
        return b;
    }
    void dropEmpty() {
        while (!bursts.empty() && bursts.front().empty())
            bursts.pop_front();
    }
    std::deque<std::deque<int>> bursts;
};

std::vector<int> readKeys(KeySource& src, int n) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back(readKeyFrom(src));
    return keys;
}

class ReadKey : public testing::Test {
  protected:
    void SetUp() override {
        resetKeyReader();
        setKeyStreamHooks({});
        settings.escapeDelay = 1;
        takePendingSignal();
    }
    void TearDown() override {
        resetKeyReader();
        setKeyStreamHooks({});
        takePendingSignal();
    }
};

TEST_F(ReadKey, EscapeDelayAndMetaSplit) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> bursts;
        std::vector<int> keys;
    } const cases[] = {
        {"plain bytes", {{'7', 'a'}}, {'7', 'a'}},
        {"Escape then x quickly is Alt-x", {{27, 'x'}}, {27, 'x'}},
        {"Escape alone is Escape, lone-escape", {{27}, {'q'}}, {27, 254, 'q'}},
        {"an arrow key's bytes", {{27, '[', 'A'}}, {27, '[', 'A'}},
        {"a byte with bit 7 set is Alt plus the byte", {{0xE1, 'b'}}, {27, 'a', 'b'}},
        {"meta Escape is Escape, Escape", {{0x9B, 'A'}}, {27, 27, 'A'}},
        {"the byte after Escape is delivered as read", {{27, 0xC3}}, {27, 0xC3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSource src(c.bursts);
        EXPECT_EQ(readKeys(src, static_cast<int>(c.keys.size())), c.keys);
        resetKeyReader();
    }
}

TEST_F(ReadKey, Utf8TerminalBytesAreTypedCharactersNotMeta) {
    settings.utf8Keys = true;
    ScriptedSource src({{0xC3, 0xA9, 'x', 27, 'q'}});
    EXPECT_EQ(readKeys(src, 5), (std::vector<int>{0xC3, 0xA9, 'x', 27, 'q'}));
    settings.utf8Keys = false;
}

TEST_F(ReadKey, EscapeDelayComesFromTheSettingClamped) {
    for (auto [setting, used] : {std::pair{5, 5}, {0, 1}, {300, 255}}) {
        settings.escapeDelay = setting;
        ScriptedSource src(Bursts{{27}});
        readKeys(src, 2);
        EXPECT_EQ(src.lastDelay, used) << setting;
    }
}

std::deque<int> playQueue;
std::vector<int> recorded;
bool recordingOn = false;
int endKey = -2;  // the recorder swallows this key

KeyStreamHooks testHooks() {
    KeyStreamHooks h;
    h.peekPlayback = [] { return playQueue.empty() ? -1 : playQueue.front(); };
    h.popPlayback = [] {
        if (playQueue.empty())
            return -1;
        int k = playQueue.front();
        playQueue.pop_front();
        return k;
    };
    h.isRecording = [] { return recordingOn; };
    h.recordKey = [](int key) {
        recorded.push_back(key);
        return key == endKey;
    };
    return h;
}

TEST_F(ReadKey, PlaybackComesFirstAndRecordingSeesEveryKey) {
    playQueue = {'a', 27};
    recorded.clear();
    recordingOn = true;
    endKey = 20;
    setKeyStreamHooks(testHooks());
    ScriptedSource src(Bursts{{0xE2}, {20}});
    // Played keys are not split or delayed; terminal keys are.
    EXPECT_EQ(readKeys(src, 5), (std::vector<int>{'a', 27, 27, 'b', keySwallowed}));
    EXPECT_EQ(recorded, (std::vector<int>{'a', 27, 27, 'b', 20}));
    recordingOn = false;
}

TEST_F(ReadKey, InputPendingAndThePauseMarker) {
    recorded.clear();
    recordingOn = true;
    setKeyStreamHooks(testHooks());
    playQueue = {255, 'z'};
    ScriptedSource src(Bursts{{'k'}});
    EXPECT_EQ(inputPendingFrom(src), 0);  // the pause marker is taken
    EXPECT_EQ(inputPendingFrom(src), 1);  // 'z' waits
    EXPECT_EQ(readKeyFrom(src), 'z');
    EXPECT_EQ(inputPendingFrom(src), 1);  // terminal input, pushed back
    EXPECT_EQ(readKeyFrom(src), 'k');
    recorded.clear();
    EXPECT_EQ(inputPendingFrom(src), 0);
    EXPECT_EQ(recorded, std::vector<int>{-1});  // a pause is recorded
    recordingOn = false;
    // A split key still to deliver counts as input.
    ScriptedSource meta(Bursts{{0xF8}});
    EXPECT_EQ(readKeyFrom(meta), 27);
    EXPECT_EQ(inputPendingFrom(meta), 1);
    EXPECT_EQ(readKeyFrom(meta), 'x');
    // A NUL byte does not count as input.
    ScriptedSource nul(Bursts{{0}});
    EXPECT_EQ(inputPendingFrom(nul), 0);
}

TEST_F(ReadKey, KeySequenceOfOneKeyPress) {
    unsigned char out[8];
    ScriptedSource arrow(Bursts{{27, '[', '1', '5', '~'}, {'n'}});
    ASSERT_EQ(readKeySequenceFrom(arrow, out, 8), 5);
    EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{27, '[', '1', '5', '~'}));
    EXPECT_EQ(readKeyFrom(arrow), keySignalled) << "type-ahead after the sequence is discarded";
    takePendingSignal();  // the script ran out: that read the terminal as gone

    ScriptedSource lone(Bursts{{27}});
    ASSERT_EQ(readKeySequenceFrom(lone, out, 8), 2);
    EXPECT_EQ(std::vector<int>(out, out + 2), (std::vector<int>{27, 254}));

    ScriptedSource longer(Bursts{{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(readKeySequenceFrom(longer, out, 3), 3);
    EXPECT_EQ(readKeySequenceFrom(longer, out, 0), 0);
}

// A source on which something arrives while the reader waits: the first
// wait wakes up after `arrive` ran (as a signal handler would), then the
// script goes on.
class WakingSource : public ScriptedSource {
  public:
    WakingSource(Bursts bursts, void (*arrive)()) : ScriptedSource(std::move(bursts)), arrive(arrive) {}
    int next() override {
        if (arrive) {
            auto a = arrive;
            arrive = nullptr;
            a();
            return woken;
        }
        return ScriptedSource::next();
    }
    void (*arrive)();
};

class KeyWaitSignals : public ReadKey {
  protected:
    void TearDown() override {
        takePendingSignal();
        resizePending = continuePending = quitKeyPending = paintPending = 0;
        setKeyStreamHooks({});
        ReadKey::TearDown();
    }
};

TEST_F(KeyWaitSignals, ASizeChangeDuringTheWaitReadsAsRedraw) {
    WakingSource src(Bursts{{'w'}}, [] { resizePending = 1; });
    EXPECT_EQ(readKeyFrom(src), keyRedraw);
    EXPECT_EQ(resizePending, 0);
    EXPECT_EQ(readKeyFrom(src), 'w') << "the key typed later is not lost";
    // The reader of one key press's bytes waits on; the screen follows later.
    WakingSource quiet(Bursts{{'w'}}, [] { resizePending = 1; });
    EXPECT_EQ(readKeyNoJumpFrom(quiet), 'w');
    EXPECT_EQ(resizePending, 1);
}

TEST_F(KeyWaitSignals, ABackgroundPaintEndsOnlyTheEditorsWait) {
    // A dialog's wait goes on and leaves the paint for the editor's next one.
    WakingSource dialog(Bursts{{'d'}}, [] { paintPending = 1; });
    EXPECT_EQ(readKeyFrom(dialog), 'd');
    EXPECT_EQ(paintPending, 1);
    ScriptedSource editor(Bursts{{'e'}});
    EXPECT_EQ(readEditorKeyFrom(editor), keyRepaint);
    EXPECT_EQ(paintPending, 0);
    EXPECT_EQ(readEditorKeyFrom(editor), 'e') << "the key typed later is not lost";
    WakingSource during(Bursts{{'w'}}, [] { paintPending = 1; });
    EXPECT_EQ(readEditorKeyFrom(during), keyRepaint);
    EXPECT_EQ(readEditorKeyFrom(during), 'w');
}

TEST_F(KeyWaitSignals, ContinueAndTheQuitCharacterWakeTheWait) {
    WakingSource cont(Bursts{{'w'}}, [] { continuePending = 1; });
    EXPECT_EQ(readKeyFrom(cont), keyRedraw);
    WakingSource quit(Bursts{{'w'}}, [] { quitKeyPending = 1; });
    EXPECT_EQ(readKeyNoJumpFrom(quit), 28);
    EXPECT_EQ(readKeyFrom(quit), 'w');
}

TEST_F(KeyWaitSignals, APendingSignalEndsEveryWaitAndIsLeftForTheKeyLoop) {
    WakingSource src(Bursts{{'w'}}, [] { recordSignal(SIGTERM); });
    EXPECT_EQ(readKeyNoJumpFrom(src), keySignalled);
    EXPECT_EQ(readKeyFrom(src), keySignalled) << "before any wait too";
    recordSignal(SIGINT);
    EXPECT_EQ(pendingSignal, SIGTERM) << "an interrupt never replaces an ending signal";
    EXPECT_EQ(takePendingSignal(), SIGTERM);
    EXPECT_EQ(readKeyFrom(src), 'w');
}

TEST_F(KeyWaitSignals, TheEndOfInputIsAHangUp) {
    ScriptedSource gone(Bursts{});
    EXPECT_EQ(readKeyFrom(gone), keySignalled);
    EXPECT_EQ(pendingSignal, SIGHUP);
}

std::deque<int> played;

TEST_F(KeyWaitSignals, AnInterruptStopsAPlayback) {
    played = {'a', 'b'};
    KeyStreamHooks hooks;
    hooks.popPlayback = [] {
        if (played.empty())
            return -1;
        int k = played.front();
        played.pop_front();
        return k;
    };
    hooks.stopPlayback = [] { played.clear(); };
    setKeyStreamHooks(hooks);
    ScriptedSource src(Bursts{{'t'}});
    EXPECT_EQ(readKeyFrom(src), 'a');
    recordSignal(SIGINT);
    EXPECT_EQ(readKeyFrom(src), keySignalled);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(takePendingSignal(), SIGINT);
    EXPECT_EQ(readKeyFrom(src), 't');
}

}  // namespace
