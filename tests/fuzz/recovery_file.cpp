// Recovery files are read from the user's state directory when a file is
// opened: any bytes there must be refused or read without reading outside
// them, and whatever is read must describe runs inside the content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/recovery_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecoveredChanges c;
    std::string error;
    if (!readRecoveryFile(data, size, c, error))
        return 0;
    int64_t end = 0;
    for (const RecoveryRun& r : c.runs) {
        if (r.offset < end || r.offset + int64_t(r.bytes.size()) > c.size)
            std::abort();
        end = r.offset + int64_t(r.bytes.size());
    }
    return 0;
}
