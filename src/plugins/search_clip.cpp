// searchclip: the copy buffer searched for with the settings of the last
// search. The first block of it is searched for; each hit is then compared
// with the whole copy buffer, and a hit that differs is passed over.
#include <algorithm>
#include <vector>

#include "editor/copy_buffer.h"
#include "editor/file_editor.h"
#include "search/engines/search_flags.h"

namespace {

// Whether the m bytes of want equal the file from h on (as far as the file
// goes); available is set to the bytes compared.
bool matchesfrom(FileEditor& e, int64_t h, const unsigned char* want, int64_t m, int64_t& available) {
    const int64_t piece = std::max<int64_t>(e.mem.blocksize, 1);
    available = std::min(m, e.filesize() - h);
    std::vector<unsigned char> bytes(static_cast<size_t>(piece));
    for (int64_t done = 0; done < available; done += piece) {
        const int64_t count = std::min(piece, available - done);
        if (e.getwithflush(h + done, count, bytes.data()) != count ||
            !std::equal(bytes.begin(), bytes.begin() + count, want + done))
            return false;
    }
    return true;
}

} // namespace

int FileEditor::searchclip() {
    const int64_t m = copybuffer.copylength;
    if (m <= 0) {
        message("Nothing in copy buffer");
        bell();
        return -1;
    }
    ScreenPart* part = activecolumn();
    if (!part)
        return -1;
    const int64_t was = screenstart + cursoroffset;
    const unsigned char* want = copybuffer.bytes.data();
    const int32_t plen = static_cast<int32_t>(std::min<int64_t>(m, std::max<int64_t>(mem.blocksize, 1)));
    const bool forward = (mem.searchflags & SEARCH_FORWARD) != 0;
    searchstate.searchtext.assign(reinterpret_cast<const char*>(want), static_cast<size_t>(plen));
    // After a rejected hit the search goes on just past it, also when the
    // settings start searches at an edge of the file.
    for (int64_t start = searchstartoffset(false); start >= 0 && start < mem.filesize;
         start = forward ? start + 1 : start - 1) {
        const int64_t h = searchfrom(part, start, want, plen);
        if (h == NOTFOUND)
            break;
        int64_t available = 0;
        if (matchesfrom(*this, h, want, m, available)) {
            if (available < m) {
                messagef("Reached end of file matched for %ld bytes at %lld", static_cast<long>(available),
                         static_cast<long long>(h));
                bell();
                return -1;
            }
            moveto(h);
            messagef("Found content copy buffer at %lld (#%ld)", static_cast<long long>(h), static_cast<long>(m));
            return 0;
        }
        start = h;
    }
    moveto(was);
    message("Content copy buffer not found");
    bell();
    return -1;
}
