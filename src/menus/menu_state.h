// Whether a menu's key loop runs, and closing the menus when it ends.
#pragma once

// True while FileEditor::runMenu reads the keys of an opened menu: a show
// procedure then only switches to its menu.
bool menuIsRunning();
// Ends the menu loop's state: no open slot, the drop-down deleted and what
// it covered repainted and sent.
void closeMenus();
// Makes the procedures of the menus known to the menu table and the bar's
// drawing to the editors' refresh (at start-up, before the menus are built).
void installMenus();
