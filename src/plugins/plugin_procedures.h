// The built-in plugin procedures: extra procedures registered at start-up by
// name in the dynamic procedure table, with their help texts, so keys, menus,
// -e and the procedure lists reach them.
#pragma once

// Registers them all (once).
void registerPluginProcedures();
