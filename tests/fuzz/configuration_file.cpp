// Arbitrary bytes as a configuration file: every statement's reading of its
// argument (long lines, missing quotes, huge numbers, junk bytes) must stay
// inside its buffers. Inputs that name `options` are passed over, because
// option texts end the process. No screen is installed, so a capability
// name binds nothing instead of taking over the terminal.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/colours.h"
#include "config/config_directories.h"
#include "config/configuration.h"
#include "menus/table/menu_table.h"
#include "core/bindings.h"
#include "core/procedure_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (lower.find("options") != std::string::npos)
        return 0;
    FILE* in = fmemopen(text.data(), text.size() ? text.size() : 1, "rb");
    FILE* err = fopen("/dev/null", "w");
    if (in && err)
        readConfigurationStream(in, err);
    if (in)
        fclose(in);
    if (err)
        fclose(err);
    bindingTree().clear();
    startProcedures.reset();
    openProcedures.reset();
    switchProcedures.reset();
    clearMenuTable();
    resetColours();
    resetConfigDirectories();
    clearenv();
    return 0;
}
