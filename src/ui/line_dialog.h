// The one-line dialog: a label and a text field on row 2, "  ~Ok  " and
// "~Cancel" below, in a window of 10 rows centred on the screen.
#pragma once

// The dialog's result when Ok (or Enter in the field) took the text.
inline constexpr int lineDialogOk = 1;

// Runs the dialog once in a window cols wide, the field after the label.
// Returns lineDialogOk; dialogResized (dialog_loop.h) after a resize; 0 when
// cancelled (text may have changed).
int runLineDialogOnce(const char* label, char* text, int maxLength, int fieldWidth, int cols);
