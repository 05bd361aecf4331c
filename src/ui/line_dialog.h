// The one-line dialog: a label and a text field on row 2, "  ~Ok  " and
// "~Cancel" below, in a window of 10 rows centred on the screen.
#pragma once

class FileEditor;

// Runs the dialog in a window cols wide, the field after the label, until it
// ends otherwise than by a resize (after which the screen is set up again
// and the dialog shown anew); the editors are repainted afterwards. True
// when Ok took the text, false when cancelled (text may have changed).
bool runLineDialog(FileEditor& editor, const char* label, char* text, int maxLength, int fieldWidth,
                   int cols);
