// How a question longer than the message line is laid out: wrapped onto the
// rows above, long words broken where the row ends, and shortened in the
// middle when the window cannot hold it, its choices always kept.
#include "editor/message_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Rows = std::vector<std::string>;

TEST(MessageRows, WrapsAtBlanksAndBreaksWordsLongerThanARow) {
    const struct {
        const char* text;
        int width, room;
        Rows rows;
    } cases[] = {
        {"Save? (y/n)", 20, 5, {"Save? (y/n)"}},
        {"Save? (y/n)", 11, 5, {"Save? (y/n)"}},
        {"one two three four", 9, 5, {"one two ", "three ", "four"}},
        {"abcd efgh", 4, 5, {"abcd", "efgh"}},  // the blank at the break is dropped
        {"Save /a/very/long/path? (y/n)", 10, 5, {"Save /a/ve", "ry/long/pa", "th? (y/n)"}},
        {"", 10, 5, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageRows(c.text, c.width, c.room), c.rows);
    }
}

TEST(MessageRows, TooLongForTheWindowKeepsStartAndEnd) {
    const std::string question = "Error:: /" + std::string(200, 'p') + " changed by other process. (n/y)";
    for (int room : {1, 2, 3}) {
        SCOPED_TRACE(room);
        const Rows rows = messageRows(question, 20, room);
        ASSERT_EQ(rows.size(), static_cast<size_t>(room));
        std::string shown;
        for (const std::string& r : rows) {
            EXPECT_LE(r.size(), 20u);
            shown += r;
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(20 * room - 1)) << "a cell left for the cursor";
        EXPECT_TRUE(shown.ends_with("(n/y)")) << shown;
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
        if (room > 1) {
            EXPECT_TRUE(shown.starts_with("Error:: /")) << shown;
        }
    }
}

TEST(MessageRows, NoRowEndsInsideACharacter) {
    const std::string e = "\xc3\xa9";  // é, two bytes
    std::string word;
    for (int i = 0; i < 40; i++)
        word += e;
    for (const std::string& text : {word, "x" + word + " (y/n)"}) {
        for (int room : {2, 40}) {
            for (const std::string& r : messageRows(text, 5, room)) {
                ASSERT_FALSE(r.empty());
                EXPECT_NE(static_cast<unsigned char>(r[0]) & 0xC0, 0x80) << "a row starts mid-character";
                EXPECT_NE(static_cast<unsigned char>(r.back()), 0xC3) << "a row ends mid-character";
            }
        }
    }
}
