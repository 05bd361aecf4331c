// The procedures of the value inspector (toggleinspector, editvalue): added
// to the dynamic table with their help texts, and bound to their default
// keys, Alt-v and Alt-V.
#pragma once

// Called once at start-up, before the configuration file, the default
// menus and -e name procedures.
void registerInspectorProcedures();
