// The help viewer's host on the real terminal and the editors.
#pragma once

// Makes the real terminal and the editor list what the help viewer uses
// (help/help_host.h), and the help of lastProcedure what F1 shows in
// dialogs and lists (ui/dialog_loop.h).
void installHelp();
