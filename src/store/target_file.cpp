// Writing a target under a temporary name beside it and renaming it into
// place, or in place where it cannot be renamed over.
#include "store/target_file.h"

#include <cerrno>
#include <utility>

namespace {

// The directory part of path: "/" for a name in the root, "." for a bare name.
std::string directoryPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int errorOrIo() {
    const int e = platform::lastError();
    return e != 0 ? e : EIO;
}

} // namespace

TargetFile::TargetFile(std::string path, std::string temporary, platform::Handle h, bool replace)
    : path(std::move(path)), temporary(std::move(temporary)), h(h), replace(replace) {}

TargetFile TargetFile::beside(const std::string& path, uint32_t permissions, bool replace) {
    std::string name;
    // A hidden name, so that a file dialog open meanwhile does not list it.
    const platform::Handle h = platform::createUnique(directoryPart(path), ".zub-", permissions, &name);
    if (h == platform::invalidHandle)
        return TargetFile();
    return TargetFile(path, name, h, replace);
}

TargetFile TargetFile::fresh(const std::string& path, uint32_t permissions) {
    return beside(path, permissions, false);
}

TargetFile TargetFile::replacing(const std::string& path, const platform::FileInformation& old) {
    TargetFile t = beside(path, 0600, true);
    if (!t.valid())
        return t;
    // Owner first: a change of owner drops the set-id bits.
    platform::setOwner(t.h, old.owner, old.group);
    platform::FileInformation made;
    if (platform::setPermissions(t.h, old.permissions) && platform::fileInformation(t.h, &made) &&
        made.owner == old.owner && made.group == old.group && made.permissions == old.permissions)
        return t;
    t.abandon();
    errno = EPERM;
    return TargetFile();
}

TargetFile TargetFile::inplace(const std::string& path, platform::Handle h) {
    return TargetFile(path, std::string(), h, false);
}

TargetFile::~TargetFile() { abandon(); }

TargetFile::TargetFile(TargetFile&& other) noexcept
    : path(std::move(other.path)), temporary(std::move(other.temporary)),
      h(std::exchange(other.h, platform::invalidHandle)), replace(other.replace) {
    other.temporary.clear();
}

TargetFile& TargetFile::operator=(TargetFile&& other) noexcept {
    if (this != &other) {
        abandon();
        path = std::move(other.path);
        temporary = std::move(other.temporary);
        other.temporary.clear();
        h = std::exchange(other.h, platform::invalidHandle);
        replace = other.replace;
    }
    return *this;
}

platform::Handle TargetFile::openreader() const {
    if (!valid())
        return platform::invalidHandle;
    const std::string& name = inplace() ? path : temporary;
    const platform::Handle reader = platform::openFile(name.c_str(), platform::OpenMode::read);
    platform::FileInformation written, read;
    if (reader != platform::invalidHandle && platform::fileInformation(h, &written) &&
        platform::fileInformation(reader, &read) && platform::sameFile(written, read))
        return reader;
    if (reader != platform::invalidHandle)
        platform::closeFile(reader);
    return platform::invalidHandle;
}

int TargetFile::commit() {
    if (!valid())
        return EBADF;
    // Errors of network file systems and full disks may show only here.
    int error = platform::flushFile(h) ? 0 : errorOrIo();
    if (!platform::closeFile(std::exchange(h, platform::invalidHandle)) && error == 0)
        error = errorOrIo();
    if (error == 0 && !inplace() && !platform::renameFile(temporary.c_str(), path.c_str(), replace))
        error = errorOrIo();
    if (error != 0)
        abandon();
    temporary.clear();
    return error;
}

void TargetFile::abandon() {
    if (valid())
        platform::closeFile(std::exchange(h, platform::invalidHandle));
    if (!temporary.empty())
        platform::removeFile(temporary.c_str());
    temporary.clear();
}
