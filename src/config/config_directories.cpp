/*
 * Fills the shared configDirectories from one builder, both during static initialisation and on
 * each reset.
 */
#include "config/config_directories.h"

#include "core/paths.h"

namespace {

ConfigDirectories defaultDirectories() {
    return {dataDirectory() + "/misc", ".", dataDirectory() + "/plugins"};
}

} // namespace

ConfigDirectories configDirectories = defaultDirectories();

void resetConfigDirectories() { configDirectories = defaultDirectories(); }
