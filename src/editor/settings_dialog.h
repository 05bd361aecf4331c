// What the settings dialogs of the datatypes share: a centred dialog window
// with a title, decimal entries, and the radio pair that says where a new
// datatype goes.
#pragma once

#include <string>

#include "ui/dialog_loop.h"

class FileEditor;
class ScreenPart;

// Where a new datatype goes, the values of the radio pair.
inline constexpr int addAsColumn = 0;  // "~Separate": a column of its own
inline constexpr int addAsField = 1;   // "~Add field": next to the datatype at the cursor

// Opens the dialog window lines x cols in the middle of the screen. False
// when it cannot be made (the dialog then counts as cancelled).
bool openCentredDialog(int lines, int cols);
// Writes text at (row, column) of the dialog window in the title attribute.
void drawDialogTitle(int row, int column, const char* text);
// Adds "~Add field" at row and "~Separate" one row below, both at column,
// choosing the one *where holds.
void addPlaceChoice(Dialog& d, int* where, int row, int column);

// The decimal number an entry holds: blanks around it, an optional sign and
// at least one digit, nothing else, within int. False otherwise (n unchanged).
bool readDecimal(const char* text, int& n);

// Makes text d's user label and its labeltext (cut to 79 characters); an
// empty text gives the generated label back. The column's label is built
// again and the message line told to show it.
void setUserLabel(ScreenPart* d, const std::string& text);

// Gives d items of n bytes. A shown d (in a column of the screen) has its
// column laid out again, which must still leave room for a line. On refusal
// the old size comes back, the bell rings and the message line says why
// ("Too big for screen", "Can't change to N bytes"); false then.
bool resizeItems(FileEditor& e, ScreenPart* d, int n, bool shown);

// The adding step for a new datatype d (adddatatype): a field next to the
// datatype at the cursor or a new active column, as where says; the message
// line then names the file and the active column. -1 when it could not be
// added (d is the caller's again).
int addNewDatatype(FileEditor& e, ScreenPart* d, int where);
