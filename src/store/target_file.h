// TargetFile is a file written whole under a name: the target of save as and
// of a saved selection. A new name, or a plain file being replaced, is written
// under a temporary name in the same directory and takes the name only once
// all is written and on the disk, so a write that fails leaves the name as it
// was: absent, or the old file untouched. A target that cannot be replaced by
// a rename (a device) is written in place.
#pragma once

#include <cstdint>
#include <string>

#include "store/platform.h"

class TargetFile {
  public:
    // A new file beside path, to take the name on commit: created with
    // permissions less the umask. Afterwards valid() tells whether it was
    // made (lastError() says why not).
    static TargetFile fresh(const std::string& path, uint32_t permissions);
    // The same for path that holds the plain file old: the new file takes
    // old's owner, group and permissions exactly, as overwriting would have
    // kept them. Fails with EPERM when the system does not allow them (only
    // root may give a file away): such a file is for writing in place.
    static TargetFile replacing(const std::string& path, const platform::FileInformation& old);
    // Takes h, open for writing on path itself, written in place.
    static TargetFile inplace(const std::string& path, platform::Handle h);

    TargetFile() = default;
    // Abandons a target that was not committed.
    ~TargetFile();
    TargetFile(TargetFile&& other) noexcept;
    TargetFile& operator=(TargetFile&& other) noexcept;
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    bool valid() const { return h != platform::invalidHandle; }
    // The handle to write through, positioned at 0; invalid after commit.
    platform::Handle handle() const { return h; }
    // Whether the target is written in place rather than renamed into place.
    bool inplace() const { return temporary.empty(); }
    // A read-only handle on the file being written, checked to be that file;
    // the caller owns it. invalidHandle when it cannot be opened.
    platform::Handle openreader() const;
    // Pushes the data to the disk, closes the handle and gives a new file the
    // name. Returns 0, or the system error, the new file removed and the name
    // as it was (a target in place holds what was written).
    int commit();
    // Closes the handle and removes a new file; the name stays as it was.
    void abandon();

  private:
    TargetFile(std::string path, std::string temporary, platform::Handle h, bool replace);
    static TargetFile beside(const std::string& path, uint32_t permissions, bool replace);

    std::string path;       // the name the content is for
    std::string temporary;  // the new file's own name until commit; empty in place
    platform::Handle h = platform::invalidHandle;
    bool replace = false;   // commit replaces the file under path
};
