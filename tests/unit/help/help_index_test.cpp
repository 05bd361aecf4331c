#include "help/help_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/stand_in_procedures.h"

TEST(HelpText, SplitsAtLineFeeds) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Title\n\nBody", {"Title", "", "Body"}},
        {"Title\n", {"Title"}},  // a final line feed ends the last line
        {"", {""}},              // never without a title
        {"a\n\n\nb\n\n", {"a", "", "", "b", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitHelpText(c.text).lines, c.lines);
    }
}

TEST(HelpIndex, CrcIsTheCcittOne) {
    const unsigned char check[] = "123456789";
    EXPECT_EQ(crcCcitt(check, 9), 0x31C3);
}

// Enough procedures that every bucket holds several: each is found by its
// pointer and by its name, a second text for one replaces its first.
TEST(HelpIndex, FindsEveryEntryAndReplacesTexts) {
    HelpIndex index;
    const int n = 500;
    for (int i = 0; i < n; ++i)
        index.add(standInProcedure(std::size_t(i)), "p" + std::to_string(i),
                  splitHelpText("T" + std::to_string(i)));
    index.add(standInProcedure(7), "p7", splitHelpText("second\ntext"));
    EXPECT_EQ(index.size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const HelpEntry* e = index.find(standInProcedure(std::size_t(i)));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e, index.findName("p" + std::to_string(i)));
        EXPECT_EQ(e->text.lines[0], i == 7 ? "second" : "T" + std::to_string(i));
    }
    EXPECT_EQ(index.find(standInProcedure(n)), nullptr);
    EXPECT_EQ(index.find(nullptr), nullptr);
    EXPECT_EQ(index.findName("nosuch"), nullptr);
}

// A procedure not built yet has no pointer: its text is found by name only,
// and a second text under the name replaces the first.
TEST(HelpIndex, EntriesWithoutProcedureGoByName) {
    HelpIndex index;
    index.add(nullptr, "later", splitHelpText("first"));
    index.add(nullptr, "other", splitHelpText("x"));
    index.add(nullptr, "later", splitHelpText("second"));
    EXPECT_EQ(index.size(), 2);
    ASSERT_NE(index.findName("later"), nullptr);
    EXPECT_EQ(index.findName("later")->text.lines[0], "second");
    EXPECT_EQ(index.find(nullptr), nullptr) << "null never finds a text";
}
