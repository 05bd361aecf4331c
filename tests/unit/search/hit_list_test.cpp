// HitList: every hit handed over in file order, across block boundaries and
// with tiny blocks; the thread's blocked signals; stopping a list in the
// middle of a file, and a list that ends by itself reported once.
#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>
#include <cstring>
#include <mutex>

#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "search/engines/hit_list.h"
#include "search_fixture.h"

namespace {

HitListJob jobfor(FakeEditor& editor, const std::string& pattern, ScreenPart* part = nullptr) {
    HitListJob job;
    job.part.reset(part ? part : new Ascii(&editor));
    job.pattern.assign(pattern.begin(), pattern.end());
    job.searchtext = pattern;
    return job;
}

// Waits for the list to end by itself; how it ended.
HitListEnd waitend(HitList& list) {
    HitListEnd end;
    while (!list.takeend(end))
        std::this_thread::yield();
    return end;
}

} // namespace

TEST(HitListThread, HandsOverEveryHitInOrderWithSignalsBlocked) {
    Bytes bytes(5000, '.');
    for (int64_t at : {0, 6, 7, 12, 2046, 2047, 4997})
        std::memcpy(bytes.data() + at, "aab", 3);
    for (int block : {1, 7, 2048}) {
        SCOPED_TRACE("block " + std::to_string(block));
        SearchFile f(bytes, block);
        FakeEditor editor;
        SearchState state;
        f.mem->searchflags = SEARCH_FORWARD | SEARCH_CASE;
        std::mutex lock;
        Offsets hits;
        bool blocked = true;
        HitList list;
        ASSERT_TRUE(list.start(*f.mem, state, jobfor(editor, "aab"), [&](int64_t h) {
            sigset_t mask;
            pthread_sigmask(SIG_BLOCK, nullptr, &mask);
            std::lock_guard<std::mutex> hold(lock);
            blocked = blocked && sigismember(&mask, SIGINT) && sigismember(&mask, SIGTERM) &&
                      sigismember(&mask, SIGWINCH) && sigismember(&mask, SIGHUP);
            hits.push_back(h);
            return true;
        }));
        const HitListEnd end = waitend(list);
        EXPECT_EQ(hits, bruteforce(bytes, "aab", false));
        EXPECT_EQ(end.hits, int(hits.size()));
        EXPECT_FALSE(end.stopped);
        EXPECT_TRUE(blocked);
        EXPECT_EQ(f.mem->threadsearching.load(), 0);
        HitListEnd again;
        EXPECT_FALSE(list.takeend(again)) << "an end is told once";
    }
}

// A list over the decimal text of a column (the datatype-text engine).
TEST(HitListThread, RunsTheDatatypeTextSearch) {
    Bytes bytes(3000, 0);
    const uint32_t v = 305419896;
    for (int64_t at : {3, 1001, 2996})
        std::memcpy(bytes.data() + at, &v, 4);
    SearchFile f(bytes, 7);
    FakeEditor editor;
    editor.size = int64_t(bytes.size());
    SearchState state;
    f.mem->searchflags = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;
    Offsets hits;
    HitList list;
    HitListJob job = jobfor(editor, "305419896", new Digit(&editor, 10, 4));
    job.columnbytes = 4;
    list.start(*f.mem, state, std::move(job), [&](int64_t h) {
        hits.push_back(h);
        return true;
    });
    waitend(list);
    EXPECT_EQ(hits, (Offsets{3, 1001, 2996}));
}

// Stopped in the middle of a large sparse file with no hit: stop() returns
// at once and the end says stopped.
TEST(HitListThread, StopEndsARunningList) {
    TempDir dir;
    const std::string path = dir.write("big", "");
    ASSERT_EQ(truncate(path.c_str(), off_t(64) << 30), 0);
    FileStore mem(path.c_str());
    FakeEditor editor;
    SearchState state;
    mem.searchflags = SEARCH_FORWARD | SEARCH_CASE;
    HitList list;
    ASSERT_TRUE(list.start(mem, state, jobfor(editor, "absent"), [](int64_t) { return true; }));
    EXPECT_TRUE(list.running());
    HitListJob second = jobfor(editor, "other");
    EXPECT_FALSE(list.start(mem, state, std::move(second), [](int64_t) { return true; }))
        << "one list at a time";
    EXPECT_TRUE(list.stop());
    EXPECT_FALSE(list.running());
    HitListEnd end;
    ASSERT_TRUE(list.takeend(end));
    EXPECT_TRUE(end.stopped);
    EXPECT_EQ(end.hits, 0);
    EXPECT_EQ(mem.threadsearching.load(), 0);
    EXPECT_FALSE(list.stop()) << "nothing left to stop";
}

// A list ends after its job's most hits: the hit after them is not handed
// over, and the end says why.
TEST(HitListThread, EndsWhenFull) {
    Bytes bytes(1000, 'a');
    SearchFile f(bytes, 64);
    FakeEditor editor;
    SearchState state;
    f.mem->searchflags = SEARCH_FORWARD | SEARCH_CASE;
    HitListJob job = jobfor(editor, "aa");
    job.maxhits = 10;
    Offsets hits;
    HitList list;
    list.start(*f.mem, state, std::move(job), [&](int64_t h) {
        hits.push_back(h);
        return true;
    });
    const HitListEnd end = waitend(list);
    EXPECT_EQ(hits, (Offsets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(end.full);
    EXPECT_FALSE(end.stopped);
    EXPECT_EQ(f.mem->threadsearching.load(), 0);
}

// An expression that does not compile ends the list at once with the
// library's message, which stays the list's own.
TEST(HitListThread, TellsWhyAnExpressionFailed) {
    Bytes bytes(100, 0);
    SearchFile f(bytes, 16);
    FakeEditor editor;
    SearchState state;
    f.mem->searchflags = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;
    regexerror = nullptr;
    HitList list;
    list.start(*f.mem, state, jobfor(editor, "4\\(", new Digit(&editor, 10, 4)),
               [](int64_t) { return true; });
    const HitListEnd end = waitend(list);
    EXPECT_TRUE(end.failed);
    EXPECT_FALSE(end.why.empty());
    EXPECT_EQ(regexerror, nullptr) << "this thread's message is left alone";
}
