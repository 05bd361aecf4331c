#include "editor/message_rows.h"

#include <algorithm>

namespace {

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the longest start of text, at most n bytes, that ends
// between characters.
size_t wholeCharacters(const std::string& text, size_t start, size_t n) {
    if (start + n >= text.size())
        return text.size() - start;
    size_t cut = n;
    while (cut > 0 && continuesCharacter(text[start + cut]))
        cut--;
    return cut > 0 ? cut : n;
}

// Whether the word at start would not fit in a row of its own (a long path):
// it is then broken where the row ends rather than moved down whole.
bool longerThanRow(const std::string& text, size_t start, size_t width) {
    const size_t end = text.find(' ', start);
    return (end == std::string::npos ? text.size() : end) - start > width;
}

// Breaks text into rows of at most width bytes; after a blank when
// wordWrap, a blank just past a full row being dropped.
std::vector<std::string> breakRows(const std::string& text, size_t width, bool wordWrap) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t n = wholeCharacters(text, start, width);
        size_t skip = 0;
        if (wordWrap && start + n < text.size()) {
            const size_t blank = text[start + n] == ' ' ? start + n : text.rfind(' ', start + n - 1);
            if (blank == start + n)
                skip = 1;
            else if (blank != std::string::npos && blank > start && !longerThanRow(text, blank + 1, width))
                n = blank + 1 - start;
        }
        rows.push_back(text.substr(start, n));
        start += n + skip;
    }
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

// text cut to n bytes by taking out its middle; the end keeps the larger part.
std::string shortened(const std::string& text, size_t n) {
    const std::string gap = "...";
    if (text.size() <= n)
        return text;
    if (n <= gap.size())
        return text.substr(text.size() - n);
    const size_t keep = n - gap.size();
    const size_t head = wholeCharacters(text, 0, keep / 3);
    size_t tail = keep - head;
    while (tail > 0 && continuesCharacter(text[text.size() - tail]))
        tail--;
    return text.substr(0, head) + gap + text.substr(text.size() - tail);
}

} // namespace

std::vector<std::string> messageRows(const std::string& text, int width, int room) {
    const size_t w = static_cast<size_t>(std::max(width, 1));
    const size_t r = static_cast<size_t>(std::max(room, 1));
    std::vector<std::string> rows = breakRows(text, w, true);
    // One cell is left after a shortened text for the cursor that waits for
    // the answer; a row cut before a UTF-8 sequence may take one more.
    for (size_t n = std::max<size_t>(w * r - 1, 1); rows.size() > r && n > 0; n--)
        rows = breakRows(shortened(text, n), w, false);
    return rows;
}
