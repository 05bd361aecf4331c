#include "config/config_directories.h"

namespace {

const char defaultDatatypeDirectory[] = ZUB_DATADIR "/misc";
const char defaultMacroDirectory[] = ".";
const char defaultPluginDirectory[] = ZUB_DATADIR "/plugins";

} // namespace

std::string datatypeDirectory = defaultDatatypeDirectory;
std::string macroDirectory = defaultMacroDirectory;
std::string pluginDirectory = defaultPluginDirectory;

void resetConfigDirectories() {
    datatypeDirectory = std::string(defaultDatatypeDirectory);
    macroDirectory = std::string(defaultMacroDirectory);
    pluginDirectory = std::string(defaultPluginDirectory);
}
