#include "config/config_directories.h"

std::string datatypeDirectory = std::string(ZUB_DATADIR) + "/misc";
std::string macroDirectory = ".";
std::string pluginDirectory = std::string(ZUB_DATADIR) + "/plugins";

void resetConfigDirectories() {
    datatypeDirectory = std::string(ZUB_DATADIR) + "/misc";
    macroDirectory = ".";
    pluginDirectory = std::string(ZUB_DATADIR) + "/plugins";
}
