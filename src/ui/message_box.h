// A short notice in the dialog window with a single Ok button.
#pragma once

// Shows text centred on the screen until Enter or Escape. Returns the
// dialog's result: 1 for Ok, 0 when cancelled or the window could not be
// made, dialogResized after a resize (dialog_loop.h).
int messageBox(const char* text);
