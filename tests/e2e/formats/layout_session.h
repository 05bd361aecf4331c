// zub on a pseudo-terminal with one format layout read as the only column,
// on a terminal wide enough for a whole item, so that every field of an item
// stands at a place the layout tells: the row whose offset holds the item,
// the item's place in the row, the field's first character in the item.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "e2e/formats/layout_fields.h"
#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

class LayoutSession {
  public:
    // Starts zub on file (a path inside dir) with the library as its
    // datatype directory and reads the layout (its file name without
    // ".zubda") as a new column, which alone is kept.
    LayoutSession(const TempDir& dir, const std::string& file, const std::string& name);

    // Whether the layout was read and its column shown.
    ::testing::AssertionResult started() const { return start; }
    const Layout& layout() const { return fields; }
    PtySession& pty() { return *session; }

    // Goes to file offset (Ctrl-P): the item of the column starts there.
    ::testing::AssertionResult go(int64_t offset);
    // The text the field of the item at offset shows now; nullopt when that
    // item is not on the screen.
    std::optional<std::string> shown(int64_t offset, const LayoutField& f) const;
    // Screen row and column of character c of the item at offset; row -1
    // when the item is not on the screen.
    CursorPos place(int64_t offset, int c) const;
    // Waits until the cursor stands on character c of the item at offset.
    ::testing::AssertionResult waitForCursor(int64_t offset, int c);

  private:
    Layout fields;
    std::unique_ptr<PtySession> session;
    ::testing::AssertionResult start = ::testing::AssertionFailure();
};

// Options of a zub session in dir whose datatype directory is the library,
// with readcontain on Alt-q and selectlabels on Alt-l.
PtyOptions librarySession(const TempDir& dir, int rows, int cols);
