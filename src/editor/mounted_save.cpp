#include "editor/mounted_save.h"

#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "editor/file_editor.h"

bool mountedSaveAllowed(FileEditor& e) {
    const platform::FileInformation& info = e.mem.fileinfo;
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
                          e.filename.c_str(), where.c_str());
    if (key == 'y' || key == 'Y')
        return true;
    e.message("Not saved");
    return false;
}
