/*
 * Puts a question before a write to a device that is in use. The save in place passes the editor's
 * own name and file information to the general check, which looks up the device's users by major
 * and minor number. Mount points are named in preference to holders.
 */
#include "editor/mounted_save.h"

#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "editor/file_editor.h"

bool mountedWriteAllowed(FileEditor& e, const char* name, const platform::FileInformation& info) {
    if (!info.device)
        return true;
    // Asked now, not when the device was opened: it may have been mounted since.
    const DeviceUsers users = usersOf(info.devicemajor, info.deviceminor);
    if (users.none())
        return true;
    int key;
    if (!users.mountpoints.empty())
        key = e.ask("%s is mounted on %s. Writing under a mounted file system can damage it. Save anyway? (y/n)",
                    name, joinedNames(users.mountpoints).c_str());
    else
        key = e.ask("%s is in use by %s. Writing under it can damage what it holds. Save anyway? (y/n)", name,
                    joinedNames(users.holders).c_str());
    // Every other key, a negative result of ask included, refuses the write.
    if (key == 'y' || key == 'Y')
        return true;
    e.message("Not saved");
    return false;
}

bool mountedSaveAllowed(FileEditor& e) { return mountedWriteAllowed(e, e.filename.c_str(), e.mem.fileinfo); }
