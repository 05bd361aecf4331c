/*
 * Brings screen rows and handwritten expectations to one normal form, compares them, and builds
 * the failure message. Whole-screen comparison normalises both sides, so trailing blanks cannot
 * cause a mismatch. Region comparison trims each row but keeps the number of expected rows,
 * because that number decides how much of the screen is looked at.
 */
#include "harness/screen_picture.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

std::string trimRight(std::string_view row) {
    size_t end = row.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : row.substr(0, end + 1));
}

std::string pictureOf(const std::vector<std::string>& rows) {
    std::vector<std::string> trimmed;
    for (const auto& r : rows)
        trimmed.push_back(trimRight(r));
    // Only empty rows at the end go: "a", "", "b", "" becomes "a\n\nb\n".
    while (!trimmed.empty() && trimmed.back().empty())
        trimmed.pop_back();
    std::string picture;
    for (const auto& r : trimmed)
        picture += r + "\n";
    return picture;
}

std::vector<std::string> pictureRows(std::string_view picture) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < picture.size()) {
        size_t nl = picture.find('\n', start);
        // A last line without a newline still counts as a row, while a final newline adds none:
        // "a\n\nb" and "a\n\nb\n" both give three rows.
        if (nl == std::string_view::npos)
            nl = picture.size();
        rows.emplace_back(picture.substr(start, nl - start));
        start = nl + 1;
    }
    return rows;
}

std::string normalisePicture(std::string_view picture) {
    // Only one newline is dropped, so a second one stands for an empty top row.
    if (!picture.empty() && picture.front() == '\n')
        picture.remove_prefix(1);
    return pictureOf(pictureRows(picture));
}

std::string pasteablePicture(std::string_view picture) {
    // A nonempty normalised picture ends in a newline, which puts the closing delimiter on its own
    // line; the newline added in front is the one normalisePicture drops again.
    return "R\"(\n" + std::string(picture) + ")\"";
}

namespace {

// Both pictures, numbered from row first, with '!' on rows that differ.
std::string sideBySide(int first, const std::vector<std::string>& expected,
                       const std::vector<std::string>& actual) {
    std::ostringstream out;
    // The shorter side is padded with empty rows so that both blocks have the same numbering.
    size_t n = std::max(expected.size(), actual.size());
    auto block = [&](const char* title, const std::vector<std::string>& rows,
                     const std::vector<std::string>& other) {
        out << title << ":\n";
        for (size_t i = 0; i < n; i++) {
            // The conditional yields a temporary string, which the const reference keeps alive for
            // this pass of the loop.
            const std::string& row = i < rows.size() ? rows[i] : std::string();
            const std::string& theirs = i < other.size() ? other[i] : std::string();
            char number[16];
            // A differing row 4 is labelled "!  4|".
            snprintf(number, sizeof number, "%c%3d|", row == theirs ? ' ' : '!', first + int(i));
            out << number << row << "\n";
        }
    };
    block("expected", expected, actual);
    block("actual", actual, expected);
    return out.str();
}

}  // namespace

::testing::AssertionResult comparePictures(std::string_view expected,
                                           const std::vector<std::string>& actualRows) {
    std::string want = normalisePicture(expected);
    std::string got = pictureOf(actualRows);
    if (want == got)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "screen differs from the expected picture\n"
           << sideBySide(0, pictureRows(want), pictureRows(got))
           << "actual screen, ready to paste:\n"
           << pasteablePicture(got) << "\n";
}

::testing::AssertionResult compareRegion(int first, std::string_view expected,
                                         const std::vector<std::string>& actualRows) {
    // normalisePicture would not do here, since it drops trailing empty rows: "a\n\n" must check
    // two rows, the second being blank.
    if (!expected.empty() && expected.front() == '\n')
        expected.remove_prefix(1);
    std::vector<std::string> want;
    for (const auto& r : pictureRows(expected))
        want.push_back(trimRight(r));
    std::vector<std::string> got;
    for (size_t i = 0; i < want.size(); i++) {
        size_t row = size_t(first) + i;
        // A row past the bottom of the screen reads as empty, so it matches a blank expected row.
        got.push_back(row < actualRows.size() ? trimRight(actualRows[row]) : std::string());
    }
    if (want == got)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rows " << first << " to " << first + int(want.size()) - 1
           << " differ from the expected picture\n"
           << sideBySide(first, want, got) << "whole screen, ready to paste:\n"
           << pasteablePicture(pictureOf(actualRows)) << "\n";
}
