// The editor's side of marks: the preview taken when a mark is made and the
// line the mark lists show for it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "unit/editor/test_editor.h"

namespace {

const unsigned char keyA[] = {'a'};

} // namespace

TEST(EditorMarks, PreviewIsZeroFilledPastTheEndOfTheFile) {
    TempDir dir;
    TestEditor e(dir.write("f", "0123456789"));
    const int p = e.markpreviewlength();
    ASSERT_EQ(p, 55 - e.offsets.offsetwidth);
    std::lock_guard<MarksLock> hold(e.marks.markslock);
    e.addmark(keyA, 1, 9);
    const Mark* m = e.marks.first();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->previewlen, p);
    EXPECT_EQ(m->preview[0], '9');
    for (int i = 1; i <= p; ++i)
        ASSERT_EQ(m->preview[static_cast<size_t>(i)], 0) << "byte " << i;
}

// The text column shows one character a byte: the preview's characters, the
// room left padded with spaces, then the offset.
TEST(EditorMarks, ListLineIsThePreviewPaddedToItsRoomThenTheOffset) {
    TempDir dir;
    TestEditor e(dir.write("f", std::string(40, 'x') + std::string(60, 'y')));
    std::lock_guard<MarksLock> hold(e.marks.markslock);
    e.addmark(keyA, 1, 30);
    const std::string line = e.marklistline(*e.marks.first());
    const size_t room = static_cast<size_t>(58 - e.offsets.offsetwidth);
    char offset[32];
    e.formatoffset(30, offset, sizeof offset);
    const size_t p = static_cast<size_t>(e.markpreviewlength());
    EXPECT_EQ(line, std::string(10, 'x') + std::string(p - 10, 'y') + std::string(room - p, ' ') + offset);
}
