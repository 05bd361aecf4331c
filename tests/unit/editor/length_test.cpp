// Lengthening and cutting the file: the bytes that result, the counters,
// and the decisions of the extend dialog.
#include "core/settings.h"
#include "files_fixture.h"

namespace {

// Tiny blocks, so that every change crosses block boundaries.
class Length : public FilesTest {
  protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Set before a test opens its file, since the store has its own blocksize, which the first
        // test checks.
        settings.diskBlockSize = 3;
    }
    void TearDown() override {
        settings.diskBlockSize = oldBlockSize;
        FilesTest::TearDown();
    }
    // Reads through the store, so unsaved changes are included. The string has the file's size
    // from the start and can hold zero bytes.
    static std::string contentOf(FileEditor* e) {
        std::string s(static_cast<size_t>(e->mem.filesize), '\0');
        EXPECT_EQ(e->mem.getmem(0, e->mem.filesize, s.data()), e->mem.filesize);
        return s;
    }
    int oldBlockSize = settings.diskBlockSize;
};

} // namespace

TEST_F(Length, ExtendAddsZerosThatSavingWrites) {
    FileEditor* e = open("f", "abcd");
    ASSERT_EQ(e->mem.blocksize, 3);
    EXPECT_EQ(e->extendby(5), 0);
    EXPECT_EQ(pending(), e->filename + " extended with 5 bytes");
    EXPECT_EQ(e->modified, 1);
    // The length 9 is needed: without it the string would end at the first zero.
    EXPECT_EQ(contentOf(e), std::string("abcd\0\0\0\0\0", 9));
    EXPECT_EQ(e->saveinplace(), 0);
    EXPECT_EQ(readFile(e->filename), bytesOf(std::string("abcd\0\0\0\0\0", 9)));
}

// Bytes cut off earlier must not come back when the file grows again.
TEST_F(Length, ExtendAfterACutGivesZerosNotTheOldBytes) {
    FileEditor* e = open("f", "abcdefgh");
    // The capitals are unsaved changes, so both the store's changes and the disk hold bytes past
    // the cut that could wrongly return.
    ASSERT_EQ(e->mem.putmem(0, 8, "ABCDEFGH"), 8);
    ASSERT_EQ(e->mem.truncateto(4), 0);
    EXPECT_EQ(e->extendby(4), 0);
    EXPECT_EQ(contentOf(e), std::string("ABCD\0\0\0\0", 8));
}

TEST_F(Length, TruncateCutsAfterTheCursorsItemOnlyWhenAllowed) {
    FileEditor* e = open("f", "abcdefgh");
    keys.add({'n'});
    EXPECT_EQ(e->truncate(), -1);
    EXPECT_EQ(pending(), "Cancel");
    EXPECT_EQ(e->mem.filesize, 8);

    // The item under the cursor is kept, so offset 2 leaves 2 + 1 = 3 bytes.
    e->cursoroffset = 2;
    keys.add({'y'});
    EXPECT_EQ(e->truncate(), 0);
    EXPECT_EQ(e->mem.filesize, 3);
    EXPECT_EQ(e->modified, 1);
    EXPECT_EQ(e->saveinplace(), 0);
    EXPECT_EQ(readFile(e->filename), bytesOf("abc"));
}

TEST_F(Length, ExtendDialogAnswers) {
    // With fileMode the number is the new size, otherwise the amount to add: from 10 bytes, 20 and
    // 5 give 20 and 15. So -9 asks for size 1, which is refused, and -7 asks for size 3. Shrinking
    // needs two yes answers, and a no to either leaves the size alone.
    struct {
        int64_t number;
        bool fileMode;
        std::initializer_list<int> answers;
        int result;
        int64_t size;
        std::string message;  // with %s for the file's name
    } cases[] = {
        {20, true, {}, 0, 20, "%s extended with 10 bytes"},
        {5, false, {}, 0, 15, "%s extended with 5 bytes"},
        {10, true, {}, 0, 10, "%s extended with 0 bytes"},
        {int64_t(1) << 31, false, {}, -2, 10, "Extend in multiple part with save between"},
        {1, true, {}, -2, 10, "Filesize 1?"},
        {-9, false, {}, -2, 10, "Filesize 1?"},
        {3, true, {'y', 'y'}, 0, 3, ""},
        {3, true, {'n'}, -2, 10, "%s 00010 "},
        {-7, false, {'y', 'n'}, -2, 10, "%s 00010 "},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        FileEditor* e = open("f" + std::to_string(n++), "0123456789");
        keys.add(c.answers);
        clearPendingMessage();
        EXPECT_EQ(e->extendanswer(c.number, c.fileMode), c.result);
        EXPECT_EQ(e->mem.filesize, c.size);
        std::string message = c.message;
        if (size_t at = message.find("%s"); at != std::string::npos)
            message.replace(at, 2, e->filename);
        // An empty message means that the text is not checked. Otherwise only its beginning is
        // compared, as a question may go on after it.
        if (!c.message.empty()) {
            EXPECT_EQ(pending().substr(0, message.size()), message);
        }
        // No answer left over shows that exactly the expected number of questions was asked.
        EXPECT_EQ(keys.left(), 0u);
    }
}

TEST_F(Length, ExtendAndTruncateCanBeUndone) {
    FileEditor* e = open("f", "abcdefgh");
    ASSERT_EQ(e->extendby(4), 0);
    EXPECT_GT(e->undo(), 0);
    EXPECT_EQ(contentOf(e), "abcdefgh");
    // With the cursor at 0, truncate keeps a single byte.
    e->screenstart = e->cursoroffset = 0;  // undo put the cursor at the old end
    keys.add({'y'});
    ASSERT_EQ(e->truncate(), 0);
    ASSERT_EQ(e->mem.filesize, 1);
    EXPECT_GT(e->undo(), 0);
    EXPECT_EQ(contentOf(e), "abcdefgh");
}
