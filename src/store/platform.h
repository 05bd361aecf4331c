// The operating-system file and device operations that the file store, saving
// and the memory checks rely on, realised for Linux. The rest of the store
// calls these by what they do; nothing outside this module touches a system
// call for files or devices.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// An open file or device: a file descriptor, or invalidHandle.
using Handle = int;
inline constexpr Handle invalidHandle = -1;

enum class OpenMode {
    read,         // read only; the file must exist
    readWrite,    // read and write; the file must exist
    createNew,    // read and write; fails when the name exists, also as a symbolic link
    createAlways, // read and write; created or emptied
    overwrite,    // read and write; the file must exist and not be a symbolic link
};

// Opens name in mode. Opening never waits for a peer (fifos, terminals) and
// the handle is not inherited by child programs. A file created gets the
// permission bits permissions less the umask. Returns invalidHandle on
// failure, with the error in lastError().
Handle openFile(const char* name, OpenMode mode, uint32_t permissions = 0666);
// Creates a new file under a name of its own in directory (which must not be
// empty), beginning with prefix, as openFile's createNew would, and writes
// the name into *name. Returns invalidHandle on failure.
Handle createUnique(const std::string& directory, const char* prefix, uint32_t permissions,
                    std::string* name);
// Closes h. Returns false when the system reports a failure.
bool closeFile(Handle h);

// Reads up to count bytes at offset, retrying interrupted and partial reads.
// Returns the bytes read (fewer than count at the end of the data), or -1 when
// nothing could be read because of an error.
int64_t readAt(Handle h, int64_t offset, int64_t count, void* buffer);
// Writes count bytes at offset. Returns the bytes written; fewer than count
// means failure, with the error in lastError().
int64_t writeAt(Handle h, int64_t offset, int64_t count, const void* buffer);
// Writes count bytes at the handle's current position; result as writeAt.
int64_t writeSequential(Handle h, int64_t count, const void* buffer);
// Moves the handle's position to offset. Returns the position reached, or -1.
int64_t setPosition(Handle h, int64_t offset);
// Pushes written data to the device. Returns false when that fails.
bool flushFile(Handle h);
// Cuts (or extends) the file to size bytes. Returns false on failure.
bool setEndOfFile(Handle h, int64_t size);
// Sets the permission bits of the open file exactly (no umask applies).
// Returns false on failure.
bool setPermissions(Handle h, uint32_t permissions);
// Gives the open file owner and group. Returns false on failure (a user
// other than root may only choose a group of its own).
bool setOwner(Handle h, uint32_t owner, uint32_t group);

// Gives the file named from the name to. With replace an existing file of
// that name is replaced in one step; without, the rename fails (EEXIST) when
// the name exists (on a file system that can tell neither by a rename nor
// by a hard link, a file made under it a moment before is replaced).
// Returns false on failure, from left as it was.
bool renameFile(const char* from, const char* to, bool replace);
// Removes the name. Returns false on failure.
bool removeFile(const char* name);

// What the store keeps of a file's identity and state.
struct FileInformation {
    bool directory = false;   // the name is a directory
    bool device = false;      // a block or character device
    bool regular = false;     // a plain file
    bool symboliclink = false; // a symbolic link (only from linkInformation)
    uint32_t permissions = 0; // the permission bits and set-id bits (07777)
    uint32_t owner = 0, group = 0; // user and group ids
    timespec lastwrite{};     // last modification, with nanoseconds
    uint64_t volumeserial = 0; // device of the file system holding it (st_dev)
    uint64_t fileindex = 0;   // inode number within that file system
    int64_t size = 0;         // size in bytes as the system reports it
    uint64_t numberoflinks = 0; // 0 when the record could not be taken
    unsigned devicemajor = 0, deviceminor = 0; // the device's own number (st_rdev), for a device
};
// Fills *info from the open handle. Returns false (and sets numberoflinks to
// 0) when the information cannot be obtained.
bool fileInformation(Handle h, FileInformation* info);
// The same for the file that name refers to now.
bool fileInformation(const char* name, FileInformation* info);
// The same for name itself: a symbolic link is described, not followed.
bool linkInformation(const char* name, FileInformation* info);
// Whether a and b are the same file: the same file system and inode.
bool sameFile(const FileInformation& a, const FileInformation& b);
// Size of the open file or device by seeking to its end; -1 when unknown.
int64_t fileSize(Handle h);

// What nextData answers besides an offset.
inline constexpr int64_t noData = -1;      // only holes from the offset to the end of the file
inline constexpr int64_t unknownData = -2; // the system cannot tell holes (a device, no support)
// The first offset at or after offset where the open file holds data
// (SEEK_DATA): offset itself inside data, the end of the hole otherwise.
// Holes read as zeros. Moves the handle's position, which no read uses.
int64_t nextData(Handle h, int64_t offset);

// Extended volume I/O does not exist on Linux: always false.
bool allowExtendedIo(Handle h);

struct DriveGeometry {
    int64_t cylinders = 0;
    int64_t trackspercylinder = 0;
    int64_t sectorspertrack = 0;
    int64_t bytespersector = 0;
};
// The drive geometry of a block device (HDIO_GETGEO; bytes per sector from
// the logical sector size). Returns false when the device has none.
bool driveGeometry(Handle h, DriveGeometry* geometry);
// Length in bytes of a block device (BLKGETSIZE64). Returns false on failure.
bool deviceLength(Handle h, int64_t* length);
// Logical sector size of a block device (BLKSSZGET). Returns false on failure.
bool deviceSectorSize(Handle h, int* sectorsize);
// Whether the kernel refuses writes to the block device (BLKROGET): a
// device attached read-only, a write-protected medium. False also when
// that cannot be told.
bool deviceReadOnly(Handle h);
// Why this user may not open name for writing: 0 when it may, else the
// system error (EACCES, EROFS...). Asks without opening, so no one sees a
// write open of the device.
int writeRefusal(const char* name);

// Bytes of memory available now (MemAvailable); -1 when unknown.
int64_t freePhysicalMemory();

// The last system error code of this thread.
int lastError();
// The system's text for code, at most 200 characters, without line breaks.
std::string errorText(int code);

} // namespace platform
