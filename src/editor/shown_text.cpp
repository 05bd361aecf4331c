/*
 * Turns cursor and anchor into a byte range on the anchor's grid, item bytes into one line, and
 * text back into lines, handing the caller each next start.
 */
#include "editor/shown_text.h"

#include <vector>

#include "datatypes/screen_part.h"

ItemRange shownrange(int64_t c, int64_t a, int64_t s, int64_t filesize) {
    ItemRange r;
    if (s <= 0)
        return r;
    if (c < a) {
        const int64_t end = a + s > filesize ? a : a + s;
        r.first = c;
        // With c 3, a 10, s 4 and a large file, end is 14 and rest is 3, so first drops to 2 and
        // length is 12.
        const int64_t rest = (end - c) % s;
        if (rest != 0) {
            // Back to the anchor's grid point before the cursor.
            r.first -= s - rest;
            if (r.first < 0)
                r.first += s;
        }
        r.length = end - r.first;
    } else {
        r.first = a;
        const int64_t end = c + s - (c - a) % s;
        r.length = end - a - (end > filesize ? s : 0);
    }
    return r;
}

std::string shownline(ScreenPart& part, const unsigned char* bytes, int n) {
    const int items = part.filebytes > 0 ? n / part.filebytes : 0;
    // Room for a terminating byte a format may add after the last item.
    std::vector<char> text(static_cast<size_t>(items) * (part.width + part.apart) + part.width + 2);
    const int t = part.formatitems(bytes, text.data(), n);
    std::string line(text.data(), static_cast<size_t>(t));
    line += textlineending;
    return line;
}

int64_t textline(const char* text, int64_t n, int64_t from, int64_t& next) {
    int64_t end = from;
    while (end < n && text[end] != '\n')
        ++end;
    next = end < n ? end + 1 : n;
    // CRs are stripped only before an LF; an unterminated last line keeps its own.
    if (end < n)
        while (end > from && text[end - 1] == '\r')
            --end;
    return end - from;
}
