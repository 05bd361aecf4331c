// The handlers of the configuration keywords, one per keyword.
#pragma once

#include "config/config_statement.h"

void callOnOpenStatement(const ConfigStatement& s);    // call_on_open, execute
void callOnStartStatement(const ConfigStatement& s);   // call_on_start
void callOnSwitchStatement(const ConfigStatement& s);  // call_on_switch
void colorStatement(const ConfigStatement& s);
void defaultColorStatement(const ConfigStatement& s);
void contextStatement(const ConfigStatement& s);
void editorStatement(const ConfigStatement& s);
void setenvStatement(const ConfigStatement& s);
void datatypeDirStatement(const ConfigStatement& s);
void macroDirStatement(const ConfigStatement& s);
void pluginDirStatement(const ConfigStatement& s);
void pluginStatement(const ConfigStatement& s);
void keysStatement(const ConfigStatement& s);
void optionsStatement(const ConfigStatement& s);
void menuStatement(const ConfigStatement& s);
void menuItemStatement(const ConfigStatement& s);
void deleteMenuStatement(const ConfigStatement& s);
void deleteMenuItemStatement(const ConfigStatement& s);

// A line whose first word is no keyword: the word is a procedure for the
// start list, as with call_on_start.
void addStartProcedure(const ConfigStatement& s, const std::string& name);
