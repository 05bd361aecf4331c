#include "disks/read_only.h"

#include <cerrno>

#include "editor/file_editor.h"
#include "store/platform.h"

std::string readOnlyReason(const FileEditor& e) {
    int refusal = platform::writeRefusal(e.filename.c_str());
    if (refusal == 0 && e.mem.fileinfo.device && platform::deviceReadOnly(e.mem.handle()))
        refusal = EROFS;
    return refusal != 0 ? platform::errorText(refusal) : "";
}
