// The copy buffer: copying the selection into it and pasting it over the
// data at the cursor. All editors share one buffer; a new copy replaces it.
#include "editor/copy_buffer.h"

#include <cstdint>
#include <new>

#include "core/settings.h"
#include "editor/file_editor.h"
#include "store/platform.h"

CopyBuffer copybuffer;

namespace {

// Copies up to this size never ask how much memory is free.
constexpr int64_t copyalwaysfits = 254094;
// The memory the store's tree takes per 256 blocks, and once more besides.
constexpr int64_t treechunk = 14336;

} // namespace

bool copyfitsmemory(int64_t length, int64_t blocksize) {
    if (length <= copyalwaysfits)
        return true;
    const int64_t b = blocksize >= 1 ? blocksize : 2048;
    const int64_t free = platform::freePhysicalMemory();
    if (free < 0 || length > INT64_MAX / 8)
        return false;
    return free >= (length / b / 256) * treechunk + 2 * b + 4 * length + treechunk;
}

int FileEditor::copyselect() {
    int64_t start;
    const int64_t length = selectionrange(start);
    if (length <= 0) {
        message("No selection");
        bell();
        return -1;
    }
    if (!copyfitsmemory(length, settings.diskBlockSize)) {
        message("Not enough memory");
        bell();
        return -1;
    }
    ByteBuffer bytes;
    // copylength is 32-bit: a larger selection cannot be held either.
    if (length <= INT32_MAX) {
        try {
            bytes.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    if (bytes.size() != static_cast<size_t>(length)) {
        messagef("Can't allocate %lld of memory for selection", static_cast<long long>(length));
        bell();
        return -1;
    }
    flushscreen();
    // A selection that cannot be read whole must not leave bytes never read
    // in the buffer, to be pasted as data: the old copy stays.
    if (mem.getmemwide(start, length, bytes.data()) != length) {
        messagef("Can't read the selection: %s", unstoredreason().c_str());
        bell();
        return -1;
    }
    copybuffer.bytes = std::move(bytes);
    copybuffer.copylength = static_cast<int32_t>(length);
    screenvalid = false;
    if (ScreenPart* active = activecolumn())
        copybuffer.copydatatype.reset(active->clone());
    message("Copied");
    return 0;
}

int FileEditor::pastselect() {
    if (refusechange())
        return -1;
    if (copybuffer.copylength <= 0) {
        message("Nothing to past");
        bell();
        return -1;
    }
    const int64_t pasted = pasteatcursor(copybuffer.bytes.data(), copybuffer.copylength);
    if (pasted < 0)
        return -1;
    // The paste stops at the end of the file: the user must see it did.
    if (pasted < copybuffer.copylength)
        messagef("Pasted %lld of %d bytes: the file ends", static_cast<long long>(pasted),
                 static_cast<int>(copybuffer.copylength));
    else
        messagef("Pasted %lld byte%s", static_cast<long long>(pasted), pasted == 1 ? "" : "s");
    return 0;
}
