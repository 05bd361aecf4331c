// Keeping unsaved changes when zub ends on a signal, and offering them when
// the file is opened again.
#include "editor/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/temp_files.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/recovery_file.h"

namespace {

// Recovery files larger than this are not read: no editor holds that much
// changed in memory.
constexpr off_t maxRecoveryFile = off_t(1) << 31;

// The directory path exists as the user's own directory that no one else
// may write to, made (0700) when missing.
bool privateDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 022) == 0;
}

// Every missing directory of path made, the last one private.
bool madePrivate(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    return privateDirectory(path);
}

std::string stateDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/')
        return std::string(state) + "/zub";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/state/zub";
    return {};
}

// FNV-1a: names of recovery files that tell files apart without spelling
// out their names.
uint64_t nameHash(const std::string& name) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0;
}

// Writes bytes to a new file of pattern (ending in XXXXXX) in dir; its name,
// or empty on failure (nothing left behind).
std::string writeNewFile(const std::string& dir, const char* pattern, const std::vector<unsigned char>& bytes) {
    std::string name = dir + "/" + pattern;
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return {};
    const bool written = writeAll(fd, bytes);
    if (close(fd) != 0 || !written) {
        unlink(buf.data());
        return {};
    }
    return buf.data();
}

// The changed content of e: a run for every changed block, cut at the end
// of the content.
RecoveredChanges changesOf(FileEditor& e) {
    RecoveredChanges c;
    c.name = e.filename;
    c.sizeatopen = e.mem.origsize;
    c.device = e.mem.fileinfo.volumeserial;
    c.inode = e.mem.fileinfo.fileindex;
    c.seconds = e.mem.fileinfo.lastwrite.tv_sec;
    c.nanoseconds = e.mem.fileinfo.lastwrite.tv_nsec;
    c.size = e.mem.filesize;
    const ChangeTree& tree = e.mem.changes();
    for (ChangedBlock* b = tree.first(); b; b = tree.next(b)) {
        const int64_t offset = b->block * e.mem.blocksize;
        const int64_t length = std::min<int64_t>(b->length, c.size - offset);
        if (length <= 0)
            continue;
        c.runs.push_back({offset, std::vector<unsigned char>(b->buffer, b->buffer + length)});
    }
    return c;
}

bool hasUnsavedChanges(FileEditor& e) {
    e.flushscreen();
    return e.modified != 0 && (e.mem.changes().first() || e.mem.filesize != e.mem.origsize);
}

// Writes e's changes to its recovery file in dir (a new file renamed into
// place, so a file half written is never taken for one). Its path, or empty.
std::string keepChanges(FileEditor& e, const std::string& dir) {
    const std::string temporary = writeNewFile(dir, "recovery-XXXXXX", recoveryFileBytes(changesOf(e)));
    if (temporary.empty())
        return {};
    const std::string path = recoveryPath(dir, e.filename);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return {};
    }
    return path;
}

// An untitled buffer has no file to recover into: its whole content is kept.
std::string keepContent(FileEditor& e, const std::string& dir) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<int64_t>(e.mem.filesize, 0)));
    if (e.mem.getmem(0, e.mem.filesize, bytes.data()) != e.mem.filesize)
        return {};
    return writeNewFile(dir, "untitled-XXXXXX", bytes);
}

}  // namespace

std::string recoveryDirectory() {
    const std::string state = stateDirectory();
    if (!state.empty() && madePrivate(state))
        return state;
    for (int slot = 0; slot < tempDirSlotCount; ++slot) {
        const std::string tmp = tempDirOfSlot(slot);
        if (tmp.empty())
            continue;
        const std::string dir = tmp + "/zub-" + std::to_string(geteuid());
        if (privateDirectory(dir))
            return dir;
    }
    return {};
}

std::string recoveryPath(const std::string& dir, const std::string& name) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nameHash(name)));
    return dir + "/" + hex + ".zubr";
}

int keepUnsavedChanges(FILE* err) {
    std::string dir;
    int kept = 0;
    for (auto& owned : editorList.editors) {
        FileEditor& e = *owned;
        if (!hasUnsavedChanges(e))
            continue;
        if (dir.empty())
            dir = recoveryDirectory();
        const std::string path = dir.empty() ? "" : e.mem.untitled() ? keepContent(e, dir) : keepChanges(e, dir);
        if (path.empty()) {
            std::fprintf(err, "Unsaved changes of %s are lost\n", e.filename.c_str());
            continue;
        }
        std::fprintf(err, "Unsaved changes of %s kept in %s\n", e.filename.c_str(), path.c_str());
        ++kept;
    }
    return kept;
}

// --- Offering what was kept ---

namespace {

// The recovery file at path read whole; false when there is none (or it is
// no regular file of a sane size).
bool readWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxRecoveryFile;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                done += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    return ok;
}

// Whether the file is still as it was when the changes began.
bool fileAsItWas(const FileEditor& e, const RecoveredChanges& c) {
    const FileInformation& now = e.mem.fileinfo;
    return now.volumeserial == c.device && now.fileindex == c.inode && now.lastwrite.tv_sec == c.seconds &&
           now.lastwrite.tv_nsec == c.nanoseconds && e.mem.origsize == c.sizeatopen;
}

}  // namespace

void FileEditor::applyrecovered(const RecoveredChanges& c) {
    // Refused as a whole, once: the changes stay in their file for later.
    if (refusechange())
        return;
    if (c.size > mem.filesize && extendby(c.size - mem.filesize) < 0)
        return;
    for (const RecoveryRun& r : c.runs)
        if (r.offset < mem.filesize)
            putwithundo(r.offset, r.bytes.data(), static_cast<int64_t>(r.bytes.size()));
    if (c.size < mem.filesize)
        truncatewithundo(c.size);
    if (!needlayout)
        loadscreen();
    screenvalid = false;
}

void FileEditor::offerrecovery() {
    if (mem.untitled())
        return;
    const std::string dir = recoveryDirectory();
    if (dir.empty())
        return;
    const std::string path = recoveryPath(dir, filename);
    std::vector<unsigned char> bytes;
    if (!readWhole(path, bytes))
        return;
    RecoveredChanges c;
    std::string error;
    if (!readRecoveryFile(bytes.data(), bytes.size(), c, error)) {
        messagef("%s: %s", path.c_str(), error.c_str());
        return;
    }
    if (c.name != filename)
        return;  // another name that hashes alike
    if (readonly) {
        // Applying them would be a change: they wait for a writable open.
        messagef("Unsaved changes of %s kept for when it opens writable", filename.c_str());
        return;
    }
    const char* since = fileAsItWas(*this, c) ? "" : " The file changed since.";
    const int key = ask("Unsaved changes of %s were kept when zub ended.%s Apply them? (y/n/c)",
                        filename.c_str(), since);
    if (key == 'y' || key == 'Y') {
        applyrecovered(c);
        unlink(path.c_str());
        message("Recovered changes applied: F2 saves them, undo takes them back");
    } else if (key == 'n' || key == 'N') {
        unlink(path.c_str());
        message("Recovered changes discarded");
    } else {
        message("Recovered changes kept for the next time");
    }
}
