#include "editor/mounted_save.h"

#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "editor/file_editor.h"

bool mountedWriteAllowed(FileEditor& e, const char* name, const platform::FileInformation& info) {
    if (!info.device)
        return true;
    // Asked now, not when the device was opened: it may have been mounted since.
    const std::vector<std::string> points = mountedFrom(info.devicemajor, info.deviceminor);
    if (points.empty())
        return true;
    std::string where;
    for (const std::string& p : points)
        where += (where.empty() ? "" : " ") + p;
    const int key = e.ask("%s is mounted on %s. Writing under a mounted file system can damage it. Save anyway? (y/n)",
                          name, where.c_str());
    if (key == 'y' || key == 'Y')
        return true;
    e.message("Not saved");
    return false;
}

bool mountedSaveAllowed(FileEditor& e) { return mountedWriteAllowed(e, e.filename.c_str(), e.mem.fileinfo); }
