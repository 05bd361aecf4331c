// Replacing hits: the replacement written over a hit (for an expression the
// replace text with the matched text put in), and the loop that asks for
// every hit whether to replace it.
#include <regex.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/file_editor.h"
#include "search/engines/search_flags.h"

namespace {

// The replace text with "&" (not after a backslash) standing for the whole
// match and "\1" to "\9" for the sub-expressions that took part in it;
// every other character is copied. matched holds the file's bytes from the
// match start; offsets in regs are relative to start[0]. False when the
// result would pass limit bytes.
bool expand(const std::vector<unsigned char>& text, const re_registers& regs,
            const std::vector<unsigned char>& matched, size_t limit,
            std::vector<unsigned char>& out) {
    const regoff_t origin = regs.start[0];
    auto append = [&](unsigned i) {
        if (i >= regs.num_regs || regs.start[i] < 0)
            return true;
        const size_t from = size_t(regs.start[i] - origin), to = size_t(regs.end[i] - origin);
        if (to > matched.size() || from > to || out.size() + (to - from) > limit)
            return false;
        out.insert(out.end(), matched.begin() + long(from), matched.begin() + long(to));
        return true;
    };
    for (size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = text[k];
        if (c == '&' && (k == 0 || text[k - 1] != '\\')) {
            if (!append(0))
                return false;
            continue;
        }
        if (c == '\\' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') {
            if (!append(unsigned(text[++k] - '0')))
                return false;
            continue;
        }
        if (out.size() + 1 > limit)
            return false;
        out.push_back(c);
    }
    return true;
}

// The answers that stop replacing; no key at all (a signal to take up, or
// the terminal gone) stops too.
bool isstop(int key) {
    return key < 0 || key == 's' || key == 'S' || key == 'c' || key == 27 || key == 254;
}

// The largest end of the registers that took part in the match.
regoff_t matchend(const re_registers& regs) {
    regoff_t last = regs.end[0];
    for (unsigned i = 1; i < regs.num_regs; ++i)
        if (regs.start[i] >= 0)
            last = std::max(last, regs.end[i]);
    return last;
}

// The current bytes of items whole items of part from offset and their text;
// the count of whole items read.
int readitems(FileEditor& e, ScreenPart& part, int64_t offset, int items,
              std::vector<unsigned char>& bytes, std::vector<char>& text) {
    const int a = std::max(part.filebytes, 1);
    bytes.assign(size_t(items) * size_t(a), 0);
    const int64_t got = e.getwithflush(offset, int64_t(bytes.size()), bytes.data());
    items = int(std::max<int64_t>(got, 0) / a);
    bytes.resize(size_t(items) * size_t(a));
    text.assign(size_t(items) * size_t(part.width + part.apart) + 1, ' ');
    const int n = items > 0 ? part.formatitems(bytes.data(), text.data(), items * a) : 0;
    text.resize(size_t(std::max(n, 0)));
    return items;
}

} // namespace

// An expression matched against the text of a datatype: the text of the
// covered items with the match replaced by the expansion, read back into
// bytes. The result ends with the rest of the item it ends in.
int FileEditor::replaceintext(int64_t offset) {
    ScreenPart& part = *searchstate.searchpart;
    const re_registers& regs = *mem.regs;
    const int w = std::max(part.width + part.apart, 1);
    const int initem = int(regs.start[0] % w);
    const size_t limit = size_t(2) * size_t(mem.blocksize);
    std::vector<unsigned char> bytes;
    std::vector<char> text;
    readitems(*this, part, offset, (initem + int(matchend(regs) - regs.start[0])) / w + 1, bytes,
              text);
    std::vector<unsigned char> matched(text.begin() + std::min<long>(initem, long(text.size())),
                                       text.end());
    std::vector<unsigned char> expansion;
    if (!expand(searchstate.replacedata, regs, matched, limit, expansion)) {
        bell();
        message("Replacement too long");
        return -1;
    }
    std::string result(text.begin(), text.begin() + std::min<long>(initem, long(text.size())));
    result.append(expansion.begin(), expansion.end());
    const int items = int((result.size() + size_t(w) - 1) / size_t(w));
    if (readitems(*this, part, offset, items, bytes, text) < items)
        result.resize(text.size());  // the file ends before: cut at its end
    else if (result.size() < text.size())
        result.append(text.begin() + long(result.size()), text.end());
    const int n = part.parseitems(result.c_str(), bytes.data(), int(result.size()),
                                  int(bytes.size()));
    if (n <= 0) {
        bell();
        message("Conversion failed");
        return -1;
    }
    putwithundo(offset, bytes.data(), n);
    return n;
}

int FileEditor::replaceat(int64_t offset) {
    flushscreen();
    ScreenPart* part = searchstate.searchpart.get();
    if ((mem.searchflags & SEARCH_REGEX) && mem.regs && mem.regs->num_regs > 0 && part &&
        !plainascii(*part))
        return replaceintext(offset);
    if (!(mem.searchflags & SEARCH_REGEX) || !mem.regs || mem.regs->num_regs == 0) {
        putwithundo(offset, searchstate.replacedata.data(), int64_t(searchstate.replacedata.size()));
        return int(searchstate.replacedata.size());
    }
    const re_registers& regs = *mem.regs;
    const regoff_t last = matchend(regs);
    std::vector<unsigned char> matched(size_t(std::max<regoff_t>(last - regs.start[0], 0)));
    const int64_t got = getwithflush(offset, int64_t(matched.size()), matched.data());
    matched.resize(size_t(std::max<int64_t>(got, 0)));
    std::vector<unsigned char> out;
    // The working area of an expansion: twice the block size.
    if (!expand(searchstate.replacedata, regs, matched, size_t(2) * size_t(mem.blocksize), out)) {
        bell();
        message("Replacement too long");
        return -1;
    }
    putwithundo(offset, out.data(), int64_t(out.size()));
    return int(out.size());
}

int FileEditor::replaceloop(int64_t h) {
    const int64_t size = mem.filesize;
    const ScreenPart* column = activecolumn();
    const int itembytes = column ? std::max(column->filebytes, 1) : 1;
    const int direction = (mem.searchflags & SEARCH_FORWARD) ? 1 : -1;
    auto replacehit = [&](int64_t at) {
        const int w = replaceat(at);
        if (w >= 0)
            mem.searchpos += direction * (w - itembytes);
        return w;
    };
    for (;;) {
        refreshview();
        if (h > size - 1) {
            message("User error: Replace over end of file");
            return -1;
        }
        const int key = ask("%s: Replace with %s (y)es/(n)o/(s)top/(a)all)",
                            column ? column->type()->name : "", searchstate.replacetext.c_str());
        if (isstop(key)) {
            clearMessage();
            return -1;
        }
        if (key == 'a' || key == 'A') {
            message("Replace all ...");
            for (;;) {
                if (replacehit(h) < 0)
                    return -1;
                SearchContext ctx = searchcontext();
                h = findnext(ctx);
                if (h == NOTFOUND) {
                    loadscreen();
                    screenvalid = false;
                    message("Done");
                    return 0;
                }
                if (h > size - 1) {
                    moveto(h);
                    message("User error: Replace over end of file");
                    return -1;
                }
            }
        }
        if (key == 'y' || key == 'Y') {
            if (replacehit(h) < 0)
                return -1;
            loadscreen();
            screenvalid = false;
        } else if (key != 'n' && key != 'N') {
            continue;
        }
        h = nexthit();
        if (h == NOTFOUND)
            return -1;
    }
}
