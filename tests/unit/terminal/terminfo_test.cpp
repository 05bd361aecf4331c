// The terminal's key strings as its terminfo entry gives them.
#include "terminal/terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

#include "core/config_error.h"

namespace {

// Loads a fixed terminfo entry, so the expected key strings do not depend on the terminal the
// tests run in.
class Terminfo : public testing::Test {
  protected:
    void SetUp() override {
        clearConfigError();
        int fd = open("/dev/null", O_RDWR);
        int err = 0;
        // With an error pointer given, setupterm reports failure through its result; with a null
        // one it would print a message and end the process.
        ASSERT_EQ(setupterm("xterm-256color", fd, &err), OK) << "no xterm-256color terminfo entry";
        close(fd);
    }
    void TearDown() override {
        del_curterm(cur_term);
        // TerminfoAbsent relies on finding no current entry, in whatever order the tests run.
        cur_term = nullptr;
    }
};

TEST_F(Terminfo, CapabilityLookup) {
    unsigned char buf[16];
    // The result is the length in bytes: ESC, '[', '1', '5' and '~' make 5.
    ASSERT_EQ(cursesCapability("kf5", buf, sizeof buf), 5);
    EXPECT_EQ(std::memcmp(buf, "\033[15~", 5), 0);
    EXPECT_EQ(cursesCapability("kf5", buf, 3), 0) << "longer than the room: treated as absent";
    EXPECT_EQ(cursesCapability("khlp", buf, sizeof buf), 0);  // xterm has no help key
    // cols exists but is a number, not a string, so the answer is -1 with an error message, unlike
    // the 0 for an absent key.
    EXPECT_EQ(cursesCapability("cols", buf, sizeof buf), -1);
    EXPECT_STREQ(configError(), "cols no terminfo capability");
}

TEST(TerminfoAbsent, EveryCapabilityIsMissingWithoutAnEntry) {
    unsigned char buf[16];
    ASSERT_EQ(cur_term, nullptr);
    EXPECT_EQ(cursesCapability("kf5", buf, sizeof buf), 0);
}

}  // namespace
