/*
 * Builds the candidate paths and picks the configuration file by trying the environment first and
 * readable files second.
 */
#include "config/config_file_path.h"

#include <unistd.h>

#include <cstdlib>

#include "core/paths.h"

namespace {
// A variable set to the empty string counts as unset, so an empty ZUBRC leads on to the files
// instead of yielding an empty path.
const char* nonEmptyEnv(const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : nullptr;
}
} // namespace

std::string personalConfigurationFile() {
    if (const char* local = nonEmptyEnv("LOCALAPPDATA"))
        return std::string(local) + "/zubrc";
    if (const char* xdg = nonEmptyEnv("XDG_CONFIG_HOME"))
        return std::string(xdg) + "/zub/zubrc";
    const char* home = nonEmptyEnv("HOME");
    return std::string(home ? home : "") + "/.config/zub/zubrc";
}

std::string globalConfigurationFile() { return dataDirectory() + "/zubrc"; }

bool findConfigurationFile(std::string& path) {
    for (const char* var : {"zubrc", "ZUBRC"}) {
        if (const char* v = nonEmptyEnv(var)) {
            path = v;
            return true;
        }
    }
    // Both candidates must be readable, not merely exist; an unreadable personal file gives way to
    // the global one.
    for (const std::string& candidate : {personalConfigurationFile(), globalConfigurationFile()}) {
        if (access(candidate.c_str(), R_OK) == 0) {
            path = candidate;
            return true;
        }
    }
    return false;
}
