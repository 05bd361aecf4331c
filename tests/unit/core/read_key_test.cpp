// The key reader's logic on a scripted byte source: the Escape delay, the
// meta split, playback and recording, the resize jump and key sequences.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <vector>

#include "core/key_wait.h"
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
    }
    void TearDown() override {
        resetKeyReader();
        setKeyStreamHooks({});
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
    EXPECT_EQ(readKeyFrom(arrow), -1) << "type-ahead after the sequence is discarded";

    ScriptedSource lone(Bursts{{27}});
    ASSERT_EQ(readKeySequenceFrom(lone, out, 8), 2);
    EXPECT_EQ(std::vector<int>(out, out + 2), (std::vector<int>{27, 254}));

    ScriptedSource longer(Bursts{{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(readKeySequenceFrom(longer, out, 3), 3);
    EXPECT_EQ(readKeySequenceFrom(longer, out, 0), 0);
}

// Mirrors the main loop's resize handler: jump into a waiting reader.
void jumpIntoReader(int) {
    if (inKeyWait)
        siglongjmp(keyReaderJump, 1);
}

class SignallingSource : public ScriptedSource {
  public:
    explicit SignallingSource(bool armed) : ScriptedSource(Bursts{{'w'}}), armed(armed) {}
    int next() override {
        EXPECT_EQ(inKeyWait, armed ? 1 : 0);
        if (!signalled) {
            signalled = true;
            raise(SIGUSR2);  // arrives while the reader waits
        }
        return ScriptedSource::next();
    }
    bool armed;
    bool signalled = false;
};

TEST_F(ReadKey, SignalDuringTheWaitReturnsRedraw) {
    struct sigaction act{}, old{};
    act.sa_handler = jumpIntoReader;
    sigemptyset(&act.sa_mask);
    sigaction(SIGUSR2, &act, &old);
    SignallingSource src(true);
    EXPECT_EQ(readKeyFrom(src), keyRedraw);
    EXPECT_EQ(inKeyWait, 0);
    EXPECT_TRUE(src.signalled);
    src.armed = true;
    EXPECT_EQ(readKeyFrom(src), 'w');  // the key typed later is not lost
    // Without the jump point the same signal leaves the wait alone.
    SignallingSource quiet(false);
    EXPECT_EQ(readKeyNoJumpFrom(quiet), 'w');
    sigaction(SIGUSR2, &old, nullptr);
}

}  // namespace
