/*
 * Asks by file name first, so the system's own wording wins; only devices get the second check,
 * through the open handle.
 */
#include "disks/read_only.h"

#include "editor/file_editor.h"
#include "store/platform.h"

std::string readOnlyReason(const FileEditor& e) {
    if (const int refusal = platform::writeRefusal(e.filename.c_str()))
        return platform::errorText(refusal);
    if (e.mem.fileinfo.device && platform::deviceReadOnly(e.mem.handle()))
        return "the device is read-only";
    return "";
}
