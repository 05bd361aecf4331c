// How a text longer than the message line is laid out: wrapped onto the rows
// above it, and shortened in the middle when even the whole window cannot
// hold it, so that its end, which holds a question's choices, stays visible.
#pragma once

#include <string>
#include <vector>

// The rows, top first, of text drawn in rows of width bytes, at most room of
// them (both at least 1). A text that fits is one row. Longer ones break
// after the last blank that fits, or at the width inside a word longer than
// a row; a text that needs more than room rows keeps its start and its end
// with "..." between them, broken at the width. A row never ends inside a
// UTF-8 sequence.
std::vector<std::string> messageRows(const std::string& text, int width, int room);
