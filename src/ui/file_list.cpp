/*
 * Reads the current directory for the file dialog and moves the process between directories.
 * startFromPath turns a path into a directory change and a pattern, listDirectory fills the two
 * lists from that pattern, and typedNameIsAnswer judges the outcome. Listed names are bare, so
 * looking one up works only while the current directory is still the one that was listed.
 */
#include "ui/file_list.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/paths.h"

namespace {

bool lessNoCase(const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    // Names equal but for case fall back to byte order, so README comes before readme in each
    // listing.
    return c != 0 ? c < 0 : a < b;
}

// A directory entry is listed as a directory when it is one or links to
// one; entries whose type the directory does not tell are looked at.
bool isDirectoryEntry(const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    // stat follows links and resolves the bare name against the current directory, the one being
    // read. A dangling link fails here and is listed as a file.
    struct stat st{};
    return stat(entry.d_name, &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory part of path and the name after its last "/".
void splitAtLastSlash(const std::string& path, std::string& directory, std::string& name) {
    // path must contain a "/": without one, both parts would become the whole path. "/a.txt" gives
    // "/" and "a.txt", because the root's directory part would otherwise be empty.
    size_t slash = path.rfind('/');
    directory = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
}

} // namespace

int listDirectory(const char* pattern, FileLists& lists) {
    lists.files.clear();
    lists.directories.clear();
    DIR* dir = opendir(".");
    if (!dir)
        return 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || fnmatch(pattern, entry->d_name, 0) != 0)
            continue;
        (isDirectoryEntry(*entry) ? lists.directories : lists.files).emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(lists.files.begin(), lists.files.end(), lessNoCase);
    std::sort(lists.directories.begin(), lists.directories.end(), lessNoCase);
    return static_cast<int>(lists.files.size());
}

int fileDetails(const char* name, char* out, std::size_t size) {
    if (size == 0)
        return 0;
    out[0] = '\0';
    struct stat st{};
    if (stat(name, &st) != 0)
        return 0;
    const bool special = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) ||
                         S_ISSOCK(st.st_mode);
    const char flags[] = {S_ISDIR(st.st_mode) ? 'd' : '-', '-', access(name, W_OK) != 0 ? 'r' : '-',
                          name[0] == '.' ? 'h' : '-', special ? 's' : '-', '\0'};
    char when[64];
    struct tm local{};
    // A failed conversion puts its message where the time goes, so the flags and the size still
    // appear.
    if (!localtime_r(&st.st_mtim.tv_sec, &local))
        snprintf(when, sizeof when, "localtime failed: %s", strerror(errno));
    else if (strftime(when, sizeof when, "%b %d %Y %H:%M", &local) == 0)
        snprintf(when, sizeof when, "strftime failed");
    int n = snprintf(out, size, "%s %s %lld", flags, when, static_cast<long long>(st.st_size));
    // snprintf returns the length it needed, so a cut text is reported as size - 1: 40 characters
    // into 20 bytes give 19.
    return n < 0 ? 0 : static_cast<int>(std::min(static_cast<std::size_t>(n), size - 1));
}

int typeAheadIndex(const std::vector<std::string>& entries, const std::string& prefix, int from,
                   bool ignoreCase) {
    const int n = static_cast<int>(entries.size());
    if (n == 0)
        return -1;
    // For alpha, beta, delta and the prefix "c" from 0 the result is 2. ignoreCase must agree with
    // the order the entries are sorted in.
    for (int i = std::clamp(from, 0, n - 1); i < n; i++) {
        const char* e = entries[i].c_str();
        if ((ignoreCase ? strcasecmp(e, prefix.c_str()) : strcmp(e, prefix.c_str())) >= 0)
            return i;
    }
    return n - 1;
}

std::string startFromPath(const std::string& path, bool* entered) {
    const std::string full = absolutePath(path);
    struct stat st{};
    if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return enterDirectory(full, entered);
    std::string directory, pattern;
    splitAtLastSlash(full, directory, pattern);
    const bool ok = chdir(directory.c_str()) == 0;
    if (entered)
        *entered = ok;
    return pattern;
}

std::string enterDirectory(const std::string& name, bool* entered) {
    const bool ok = chdir(name.c_str()) == 0;
    if (entered)
        *entered = ok;
    return "*";
}

// Names starting with "." are not listed, so a typed .profile is the answer even when that file
// exists. The caller must also check that the directory was entered, as FileDialog::list does.
bool typedNameIsAnswer(const std::string& pattern, const FileLists& lists) {
    return lists.files.empty() && lists.directories.empty() && !pattern.empty() &&
           pattern.find_first_of("*?[") == std::string::npos;
}
