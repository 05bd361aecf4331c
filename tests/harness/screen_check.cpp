/*
 * Translates between the one-line notation and a ScreenCheck, and tests a check against the rows
 * of a screen. The first character of the line selects the kind, and writing a check back restores
 * that prefix. A row number is stored as written and resolved only when the check is evaluated, so
 * a negative one follows the size of the screen passed in.
 */
#include "harness/screen_check.h"

#include "harness/screen_picture.h"

#include <algorithm>
#include <charconv>

namespace {

std::string withoutTrailingDots(std::string_view styles) {
    // Leading dots stay because they fix the column: "..rr.." becomes "..rr", while a row of dots
    // becomes empty and equals an empty expectation.
    size_t end = styles.find_last_not_of('.');
    return std::string(end == std::string_view::npos ? std::string_view() : styles.substr(0, end + 1));
}

// The row R of a screen of n rows, or -1 outside it.
int rowIndex(int r, size_t n) {
    // With 24 rows, -1 gives 23 and -24 gives 0; -25 and 24 are both outside.
    int index = r < 0 ? int(n) + r : r;
    return index >= 0 && index < int(n) ? index : -1;
}

}  // namespace

std::optional<ScreenCheck> parseScreenCheck(std::string_view line, std::string& error) {
    ScreenCheck check;
    if (line.empty()) {
        error = "empty screen check";
        return std::nullopt;
    }
    if (line[0] == '\\') {
        // The kind stays Contains and the rest is not examined again, so "\!x" looks for "!x".
        check.text = std::string(line.substr(1));
    } else if (line[0] == '!') {
        check.kind = ScreenCheck::Absent;
        check.text = std::string(line.substr(1));
    } else if (line[0] == '@') {
        const char* begin = line.data() + 1;
        const char* end = line.data() + line.size();
        auto [after, ec] = std::from_chars(begin, end, check.row);
        // The number must be followed by a separator; testing for the end first keeps *after
        // inside the line. For "@-1=ok", row is -1 and after points at '='.
        if (ec != std::errc() || after == end ||
            (*after != ' ' && *after != '=' && *after != '~' && *after != '^')) {
            error = "bad screen check \"" + std::string(line) +
                    "\": expected @ROW TEXT, @ROW=TEXT, @ROW~STYLES or @ROW^COLOURS";
            return std::nullopt;
        }
        check.kind = *after == ' '   ? ScreenCheck::RowContains
                     : *after == '=' ? ScreenCheck::RowEquals
                     : *after == '~' ? ScreenCheck::RowStyle
                                     : ScreenCheck::RowColour;
        check.text = std::string(after + 1, end);
    } else {
        check.text = std::string(line);
    }
    // An empty text is found in every row, so these kinds would test nothing. The other kinds
    // accept it: "@0=" asks for a blank row.
    if (check.text.empty() && (check.kind == ScreenCheck::Contains || check.kind == ScreenCheck::Absent ||
                               check.kind == ScreenCheck::RowContains)) {
        error = "screen check \"" + std::string(line) + "\" has no text";
        return std::nullopt;
    }
    return check;
}

std::string ScreenCheck::line() const {
    const std::string r = "@" + std::to_string(row);
    switch (kind) {
    case Contains:
        // Without the backslash, text starting with one of these characters would parse back as a
        // different check.
        return (!text.empty() && (text[0] == '!' || text[0] == '@' || text[0] == '\\') ? "\\" : "") + text;
    case Absent: return "!" + text;
    case RowContains: return r + " " + text;
    case RowEquals: return r + "=" + text;
    case RowStyle: return r + "~" + text;
    case RowColour: return r + "^" + text;
    }
    return text;
}

bool ScreenCheck::holds(const std::vector<std::string>& rows, const std::vector<std::string>& styles) const {
    auto anywhere = [&] {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& r) { return r.find(text) != std::string::npos; });
    };
    switch (kind) {
    case Contains: return anywhere();
    case Absent: return !anywhere();
    default: break;
    }
    int r = rowIndex(row, rows.size());
    // A row off the screen fails every row kind, even "@R=" with no text.
    if (r < 0)
        return false;
    switch (kind) {
    case RowContains: return rows[size_t(r)].find(text) != std::string::npos;
    case RowEquals: return trimRight(rows[size_t(r)]) == trimRight(text);
    case RowStyle:
    case RowColour:
        return size_t(r) < styles.size() && withoutTrailingDots(styles[size_t(r)]) == withoutTrailingDots(text);
    default: return false;
    }
}
