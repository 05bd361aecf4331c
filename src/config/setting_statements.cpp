// datatypedir, macrodir, plugindir, plugin, color and defaultcolor.
#include <string>

#include "config/colours.h"
#include "config/config_directories.h"
#include "config/statement_handlers.h"

namespace {
// The directory keywords complain with their own name when empty.
void setDirectory(const ConfigStatement& s, const char* keyword, std::string& directory) {
    if (!s.argument) {
        // The directory keeps its earlier value when the argument is missing.
        reportPlain(s, "nothing after %s", keyword);
        return;
    }
    directory = valueAt(s.argument);
}
} // namespace

void datatypeDirStatement(const ConfigStatement& s) {
    setDirectory(s, "datatypedir", configDirectories.datatypeDirectory);
    // A path that is too long is cut to the capacity without a report. The cut also runs after a
    // missing argument, on the value kept from before.
    if (configDirectories.datatypeDirectory.size() > datatypeDirectoryCapacity)
        configDirectories.datatypeDirectory.resize(datatypeDirectoryCapacity);
}

void macroDirStatement(const ConfigStatement& s) { setDirectory(s, "macrodir", configDirectories.macroDirectory); }

void pluginDirStatement(const ConfigStatement& s) { setDirectory(s, "plugindir", configDirectories.pluginDirectory); }

void pluginStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportPlain(s, "Nothing after plugin");
        return;
    }
    // takeWord moves the pointer it is given, so it gets a local copy and the statement's argument
    // stays as it was.
    const char* p = s.argument;
    reportLine(s, "Can't use plugin: %s, zub is compiled with NODL defined", takeWord(p).c_str());
}

void colorStatement(const ConfigStatement& s) {
    // A missing argument is parsed as an empty line, so the parser gets no null pointer and its
    // verdict decides whether an error is reported.
    if (parseColorLine(s.argument ? s.argument : "") != 0)
        reportConfigError(s);
}

void defaultColorStatement(const ConfigStatement& s) {
    if (parseDefaultColorLine(s.argument ? s.argument : "") != 0)
        reportConfigError(s);
}
