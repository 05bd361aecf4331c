// Playing keys: the recording, a macro file chosen in the dialog, and the
// file given with -s at start-up. Played bytes go to the play queue, which
// the key reader empties before it reads the terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "editor/editor_list.h"
#include "core/keys.h"
#include "core/settings.h"
#include "core/signal_state.h"
#include "editor/file_editor.h"
#include "macros/streams/macro_file.h"
#include "macros/streams/recorder.h"

namespace {

// Larger files are refused rather than read into memory whole: no recording
// comes near this, and the play queue's length is a 32-bit count.
constexpr off_t maxMacroFileSize = off_t(256) << 20;

// The key sequence of playrecord, kept out of the recording it plays.
constexpr size_t invokingKeys = 3;

// Reads the whole of fd (size bytes) into bytes; the count read.
ssize_t readWhole(int fd, unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

void FileEditor::runplayqueue() {
    // Keys played from played keys (a recording that plays itself) only
    // join the queue: the outermost loop runs them, so that an endless
    // loop does not nest ever deeper until an interrupt empties the queue.
    static bool running = false;
    if (running)
        return;
    running = true;
    struct Done {
        ~Done() { running = false; }
    } done;
    for (;;) {
        // A signal ends the playing here; the key loop takes it up (an
        // interrupt has emptied the queue on its way).
        if (pendingSignal.load() != 0)
            return;
        // A pause byte is taken by the refresh that waits for typing; one
        // left in front of a step would be read as a key of its own.
        while (playqueue.peek() == keyPause)
            playqueue.pop();
        if (playqueue.unread() == 0)
            return;
        FileEditor* e = currentEditor();
        if (!e)
            return;
        e->step();
    }
}

int FileEditor::playrecord() {
    if (recorder.recordedcount() == 0) {
        message("No keys recorded");
        return -1;
    }
    if (recorder.recordstate == 1) {
        // The recording ends in the keys that ran playrecord; the answer and
        // the pauses of the question are recorded after them.
        const size_t before = recorder.recording->unread();
        const size_t keep = before > invokingKeys ? before - invokingKeys : 0;
        const int key = ask("You are recording. Do you want an endless loop? (y/n)");
        if (key != 'y' && key != 'Y')
            recorder.recording->droplast(recorder.recording->unread() - keep);
    }
    playqueue.appendstream(*recorder.recording);
    runplayqueue();
    return 0;
}

int FileEditor::playbytes(const unsigned char* bytes, size_t size) {
    const MacroKeys keys = findMacroKeys(bytes, size);
    switch (keys.contents) {
    case MacroContents::notMacro:
        bell();
        message("not a zub macro");
        return -1;
    case MacroContents::badCount:
        bell();
        message("No end cancelled");
        return -1;
    case MacroContents::noEnd: {
        const int key = ask("End is missing, continue?");
        if (key != 'y' && key != 'Y') {
            bell();
            message("No end cancelled");
            return -1;
        }
        break;
    }
    case MacroContents::complete:
        break;
    }
    if (keys.count == 0) {
        message("No keys recorded");
        return -1;
    }
    playqueue.append(bytes + keys.offset, keys.count);
    runplayqueue();
    return 0;
}

int FileEditor::playfile(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        messagef("Can't open %s: %s", path, strerror(errno));
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 10) {
        close(fd);
        bell();
        message("not a zub macro");
        return -1;
    }
    if (st.st_size > maxMacroFileSize) {
        close(fd);
        bell();
        messagef("%s is too large for a zub macro", path);
        return -1;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size));
    const ssize_t got = readWhole(fd, bytes.data(), bytes.size());
    close(fd);
    if (got != static_cast<ssize_t>(bytes.size())) {
        messagef("read(%s...)=%d !=%d", path, static_cast<int>(got), static_cast<int>(bytes.size()));
        return -1;
    }
    playbytes(bytes.data(), bytes.size());
    return 0;
}

int FileEditor::playkeysfile() {
    for (;;) {
        const std::string path = choosemacrofile("Play key strokes");
        if (path.empty())
            return -1;
        if (playfile(path.c_str()) == 0)
            return 0;
    }
}

void FileEditor::startplayback() {
    if (settings.playKeysFile.empty())
        return;
    const std::string path = settings.playKeysFile;
    settings.playKeysFile.clear();
    playfile(path.c_str());
}
