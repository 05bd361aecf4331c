// The keyboard poll of interactive searches, through a scripted keyboard:
// "s" stops every engine within one poll step, other keys are swallowed,
// Control-Z suspends and resumes, Control-C abandons after the search has
// switched the keyboard back, and the hit-list thread never polls.
#include <gtest/gtest.h>

#include <deque>

#include "search/engines/store_search.h"
#include "search/engines/keyboard_poll.h"
#include "search_fixture.h"

namespace {

class ScriptedKeyboard : public SearchKeyboard {
  public:
    std::deque<int> keys; // keys to hand out, one per poll; -1 when empty
    std::vector<std::string> log;

    void startpolling() override { log.push_back("start"); }
    void stoppolling() override { log.push_back("stop"); }
    int readkey() override {
        log.push_back("read");
        if (keys.empty()) return -1;
        int k = keys.front();
        keys.pop_front();
        return k;
    }
    void suspend() override { log.push_back("suspend"); }
    void abandon() override { log.push_back("abandon"); }
    int reads() const { return int(std::count(log.begin(), log.end(), "read")); }
};

struct Installed {
    explicit Installed(SearchKeyboard* k) { searchKeyboard = k; }
    ~Installed() { searchKeyboard = nullptr; }
};

// A 64 MiB file of zeros (a sparse file) with one pattern near the end.
struct BigFile {
    BigFile() {
        path = sparseFile(dir, "big", size);
        mem = std::make_unique<FileStore>(path.c_str());
        mem->putmem(size - 100, 6, "ab12cd");
    }
    static constexpr int64_t size = 64 << 20;
    StoreSettings settings{2048};
    TempDir dir;
    std::string path;
    std::unique_ptr<FileStore> mem;
};

int64_t run(FileStore& mem, uint32_t flags, int64_t start, const std::string& p) {
    mem.searchflags = flags;
    return startsearch(mem, start, reinterpret_cast<const unsigned char*>(p.data()),
                           int32_t(p.size()));
}

TEST(KeyboardPoll, StopKeyEndsEveryEngineWithinOneStep) {
    BigFile f;
    struct Case {
        const char* what;
        uint32_t flags;
        int64_t start;
        std::string pattern;
    };
    const Case cases[] = {
        {"forward bytes", SEARCH_FORWARD | SEARCH_CASE, 0, "ab12cd"},
        {"forward bytes folding", SEARCH_FORWARD, 0, "AB12CD"},
        {"backward bytes", SEARCH_CASE, BigFile::size - 1, "zz"},
        {"forward expression", SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE, 0, "ab[0-9]\\+cd"},
        {"backward expression", SEARCH_REGEX | SEARCH_CASE, BigFile::size - 1000, "zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedKeyboard kb;
        Installed on(&kb);
        kb.keys = {'s'};
        EXPECT_EQ(run(*f.mem, c.flags, c.start, c.pattern), NOTFOUND);
        // One read: the first poll stopped the search, long before the end.
        EXPECT_EQ(kb.reads(), 1);
        EXPECT_EQ(kb.log.front(), "start");
        EXPECT_EQ(kb.log.back(), "stop");
    }
    // The first poll comes once the scan has passed its start block; a
    // stopped forward byte search shows how far it got.
    ScriptedKeyboard kb;
    Installed on(&kb);
    kb.keys = {-1, 's'};
    run(*f.mem, SEARCH_FORWARD | SEARCH_CASE, 0, "ab12cd");
    EXPECT_GT(f.mem->searchpos, 1202 * 2048 - 6);
    EXPECT_LE(f.mem->searchpos, 1202 * 2048);
}

TEST(KeyboardPoll, OtherKeysAreSwallowedAndSuspendResumes) {
    BigFile f;
    ScriptedKeyboard kb;
    Installed on(&kb);
    kb.keys = {'x', 26, 'q', 13};
    EXPECT_EQ(run(*f.mem, SEARCH_FORWARD | SEARCH_CASE, 0, "ab12cd"), BigFile::size - 100);
    EXPECT_TRUE(kb.keys.empty());
    // A poll after block 1, then every 1200 blocks up to the hit's block.
    EXPECT_EQ(kb.reads(), 1 + ((BigFile::size - 100) / 2048 - 1) / 1200);
    // After the suspension non-blocking reads are switched on again.
    auto s = std::find(kb.log.begin(), kb.log.end(), "suspend");
    ASSERT_NE(s, kb.log.end());
    EXPECT_EQ(*(s + 1), "start");
    EXPECT_EQ(kb.log.back(), "stop");
}

TEST(KeyboardPoll, InterruptAbandonsAfterTheKeyboardIsSwitchedBack) {
    BigFile f;
    ScriptedKeyboard kb;
    Installed on(&kb);
    kb.keys = {-1, 3};
    EXPECT_EQ(run(*f.mem, SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE, 0, "ab[0-9]\\+cd"),
              NOTFOUND);
    ASSERT_GE(kb.log.size(), 2u);
    EXPECT_EQ(kb.log[kb.log.size() - 2], "stop");
    EXPECT_EQ(kb.log.back(), "abandon");
}

TEST(KeyboardPoll, BackgroundSearchNeverTouchesTheKeyboard) {
    BigFile f;
    ScriptedKeyboard kb;
    Installed on(&kb);
    kb.keys = {'s', 's', 's'};
    f.mem->threadsearching = 1;
    EXPECT_EQ(run(*f.mem, SEARCH_FORWARD | SEARCH_CASE, 0, "ab12cd"), BigFile::size - 100);
    EXPECT_EQ(run(*f.mem, SEARCH_REGEX | SEARCH_CASE, BigFile::size - 1, "ab[0-9]\\+cd"),
              BigFile::size - 100);
    f.mem->threadsearching = 0;
    EXPECT_TRUE(kb.log.empty());
}

} // namespace
