// The one dialog window. Every dialog, list selection and prompt draws into
// the same window; it stays on the screen until another dialog, the
// help viewer or a new screen replaces it.
#pragma once

#include <memory>

#include "ui/screen.h"

// Makes the dialog window lines x cols at (top, left). A size larger than
// the screen is cut to the screen and placed at line or column 0; a window
// that would stick out past the screen's bottom or right edge is moved in.
// A window of exactly the same place and size is reused. Either way it is
// filled with blanks in the showback attribute and marked for a full
// repaint. Returns the window, or null when the screen cannot make it.
Window* openDialogWindow(int lines, int cols, int top, int left);
// The current dialog window, or null.
Window* dialogWindow();
// Deletes the dialog window (before the terminal is set up again, or in
// tests).
void closeDialogWindow();

// Keeps the dialog window, with what is drawn in it, aside while another
// dialog (the help viewer over a dialog or a list) uses the dialog window,
// and puts it back afterwards, marked for a full repaint, in place of
// whatever that one opened.
class DialogWindowAside {
  public:
    DialogWindowAside();
    ~DialogWindowAside();
    DialogWindowAside(const DialogWindowAside&) = delete;
    DialogWindowAside& operator=(const DialogWindowAside&) = delete;

  private:
    std::unique_ptr<Window> keptWindow;
    int keptLines, keptCols, keptTop, keptLeft;  // its place and size
};
