/*
 * Drives the editor on a terminal and translates file offsets into screen cells. The constructor
 * loads the layout first, since its width decides the terminal's size, then starts the program and
 * reads the same layout there by keystrokes. Later lookups find the item's row from the offsets
 * printed on screen and add the layout's widths to get the column. If loading fails there is no
 * session, so started() must be checked before anything else is called.
 */
#include "e2e/formats/layout_session.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

const std::string library = std::string(ZUB_SOURCE_DIR) + "/data/misc";

// The offset a data row starts with and the width of the offset column
// (digits and the blank after them); false for a row without one.
bool rowOffset(const std::string& row, int64_t& offset, int& width) {
    std::size_t n = 0;
    while (n < row.size() && std::isdigit(static_cast<unsigned char>(row[n]))) n++;
    // Digits must be followed by a blank, so text rows and bare numbers are refused. "0000000016
    // 41" gives offset 16 and width 11.
    if (n == 0 || n >= row.size() || row[n] != ' ') return false;
    offset = std::stoll(row.substr(0, n));
    width = static_cast<int>(n) + 1;
    return true;
}

} // namespace

PtyOptions librarySession(const TempDir& dir, int rows, int cols) {
    // The settings file must be in place before the program starts, as the environment only names
    // it.
    dir.write("zubrc", "datatypedir " + library + "\n"
                       "keys 27 113 = readcontain\n"
                       "keys 27 108 = selectlabels\n");
    PtyOptions o = inDir(dir, rows, cols);
    o.env["ZUBRC"] = dir.file("zubrc");
    return o;
}

LayoutSession::LayoutSession(const TempDir& dir, const std::string& file, const std::string& name)
    : fields(library + "/" + name + ".zubda") {
    if (!fields.ok()) {
        start = ::testing::AssertionFailure() << fields.error();
        return;
    }
    // The extra 20 columns leave room for the offset column beside the item: a layout 100 wide
    // gets 120 columns, a narrow one 80.
    const int cols = std::max(80, fields.width() + 20);
    session = std::make_unique<PtySession>(std::vector<std::string>{ZUB_BINARY, file},
                                           librarySession(dir, 24, cols));
    // Each wait holds back the next keys until the prompt they answer is on the screen.
    start = session->keys("<wait:Press F1><M-q><wait:Read Datatype>" + name + ".zubda<Enter><Enter>"
                          "<wait:(a)ad field/(s)eparate?>s<wait:!(a)ad field><C-f>");
}

::testing::AssertionResult LayoutSession::go(int64_t offset) {
    return session->keys("<C-p><wait:Position:>" + std::to_string(offset) + "<Enter><wait:!Position:>");
}

CursorPos LayoutSession::place(int64_t offset, int c) const {
    // Data rows: every row above the message line that starts with an offset.
    std::vector<std::pair<int, int64_t>> rows;
    int width = 0;
    for (int r = 0; r + 1 < session->rows(); r++) {
        int64_t start = 0;
        if (rowOffset(session->row(r), start, width)) rows.emplace_back(r, start);
    }
    // Bytes a row shows; a lone row holds the whole (short) file.
    const int64_t perline = rows.size() > 1 ? rows[1].second - rows[0].second : INT64_MAX;
    for (const auto& [r, start] : rows) {
        // The distance between the first two rows is taken for every row. For rows at 0 and 32 and
        // items of 16 bytes, offset 16 is item 1 of the first row; with width 40, apart 2, an
        // offset column of 11 and c = 5 it lands in column 11 + 42 + 5 = 58.
        if (offset < start || offset - start >= perline) continue;
        const int64_t k = (offset - start) / fields.itembytes();
        // An offset in the middle of an item has no place of its own.
        if ((offset - start) % fields.itembytes() != 0) return {-1, 0};
        return {r, width + static_cast<int>(k) * (fields.width() + fields.apart()) + c};
    }
    return {-1, 0};
}

std::optional<std::string> LayoutSession::shown(int64_t offset, const LayoutField& f) const {
    const CursorPos at = place(offset, f.character);
    if (at.row < 0) return std::nullopt;
    const std::string row = session->row(at.row, false);
    // The item is on the screen but its row ends before the field: that is an empty text, not
    // nullopt.
    if (static_cast<std::size_t>(at.col) >= row.size()) return std::string();
    return row.substr(at.col, f.width);
}

::testing::AssertionResult LayoutSession::waitForCursor(int64_t offset, int c) {
    return session->waitUntil(
        [&] {
            // The place is worked out anew on each try, because the rows may scroll while waiting.
            const CursorPos at = place(offset, c);
            if (at.row < 0) return false;
            const std::string styles = session->styleRow(at.row);
            return static_cast<std::size_t>(at.col) < styles.size() && styles[at.col] == '*';
        },
        "the cursor on character " + std::to_string(c) + " of the item at " + std::to_string(offset));
}
