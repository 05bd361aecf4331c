// The editors' side of a change of the screen: after a size change, a
// continue signal or a redraw request (the rewrite procedure) the terminal is
// set up again and every shown window is laid out and drawn anew.
#pragma once

class FileEditor;

// Sets the terminal up again at its new size and marks every shown window
// for a new layout. Returns the screen's restart result.
int screenChanged();
// The screen part of an editor's refresh: when the current editor is not
// shown it is shown alone; a noted size change sets the screen up again; the
// windows are laid out when needed, waiting (with the bell) for a size that
// holds them. Nothing happens before the screen is set up.
void refreshStep(FileEditor& editor);

// What draws the lines above the editor windows (the menu bar): called each
// time the windows were laid out anew, since a new layout follows every
// change of the screen. The application installs it; without one (tests)
// those lines are left alone.
void installBarPainter(void (*paint)());
