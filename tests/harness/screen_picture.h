// Text pictures of a screen: the rows of a terminal or curses window joined
// by newlines, trailing spaces and trailing empty rows dropped, so that an
// expectation can be written in a test as a raw string literal:
//
//     EXPECT_TRUE(s.waitForScreen(R"(
//     Usage: zub [Options] [Files]
//       -h  this text
//     )"));
//
// One leading newline of an expectation is ignored, so the picture may start
// on the line after R"( as above.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The row without its trailing spaces.
std::string trimRight(std::string_view row);

// Rows joined into a normalised picture (rows right-trimmed, trailing empty
// rows dropped, every row ended by '\n'; an empty screen is "").
std::string pictureOf(const std::vector<std::string>& rows);

// A picture written by hand brought to the same normal form: one leading
// newline dropped, each row right-trimmed, trailing empty rows dropped.
std::string normalisePicture(std::string_view picture);

// The rows of a normalised picture.
std::vector<std::string> pictureRows(std::string_view picture);

// The picture as a C++ raw string literal, ready to paste into a test.
std::string pasteablePicture(std::string_view picture);

// Compares an expected picture (normalised here) with the actual rows. On a
// mismatch the message shows both pictures with row numbers, marks every row
// that differs with '!', and ends with the actual picture ready to paste.
::testing::AssertionResult comparePictures(std::string_view expected,
                                           const std::vector<std::string>& actualRows);

// The same comparison for the rows first .. first + rows of the expectation
// only (a region of the screen); the other rows of the screen are ignored.
::testing::AssertionResult compareRegion(int first, std::string_view expected,
                                         const std::vector<std::string>& actualRows);
