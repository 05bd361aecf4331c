#include "config/config_directories.h"

namespace {

const char defaultDatatypeDirectory[] = ZUB_DATADIR "/misc";
const char defaultMacroDirectory[] = ".";
const char defaultPluginDirectory[] = ZUB_DATADIR "/plugins";

} // namespace

ConfigDirectories configDirectories = {defaultDatatypeDirectory, defaultMacroDirectory, defaultPluginDirectory};

void resetConfigDirectories() {
    configDirectories = {defaultDatatypeDirectory, defaultMacroDirectory, defaultPluginDirectory};
}
