/*
 * Turns names into absolute paths by text alone and finds the data directory from the running
 * binary. Only the current directory, the /proc link and the directory test ask the system; a name
 * need not exist to be made absolute.
 */
#include "core/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

std::string runningProgramPath() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return "";
        // readlink neither ends the text with a null nor reports truncation, so a result that
        // fills the buffer may be cut: it is read again into one twice the size.
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

namespace {
std::string currentDirectory() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE means only that the buffer is too small; after any other failure, relative names
        // are resolved from the root.
        if (errno != ERANGE)
            return "/";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}
// The directory of the running binary; empty when unknown.
std::string binaryDirectory() {
    const std::string exe = runningProgramPath();
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string findDataDirectory() {
    const std::string bin = binaryDirectory();
    if (!bin.empty()) {
        // Where the install rules put the data, seen from the binary's directory.
        const std::string beside = absolutePath(bin + "/" + ZUB_DATADIR_FROM_BINDIR);
        if (isDirectory(beside))
            return beside;
    }
    return ZUB_DATADIR;
}
} // namespace

std::string absolutePath(const std::string& name) {
    std::string full = !name.empty() && name[0] == '/' ? name : currentDirectory() + "/" + name;
    std::vector<std::string> parts;
    size_t start = 0;
    // Takes the name part by part: "/a/./b/../c" keeps a, adds b, drops b at "..", adds c and
    // gives "/a/c". A ".." at the root has nothing to drop, so "/.." gives "/".
    while (start <= full.size()) {
        size_t slash = full.find('/', start);
        if (slash == std::string::npos)
            slash = full.size();
        std::string part = full.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

const std::string& dataDirectory() {
    static const std::string found = findDataDirectory();
    return found;
}
