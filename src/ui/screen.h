// The terminal as zub uses it, behind one interface: rectangles of character
// cells to draw in (the editors' windows and the dialog window), the keyboard,
// the bell, and the few controls of the terminal itself that code below the
// application needs (setting it up, setting it up again after a size change,
// waiting for a usable size, its key strings). Everything above the store
// draws and reads keys through it, so none of it needs curses: the program
// runs on the curses screen of src/terminal, tests on a screen in memory or
// on none at all.
//
// The operations are curses' own, one for one: a Window writes with the
// attribute set last, stage() and update() are wnoutrefresh() and doupdate(),
// show() is wrefresh(). What reaches the terminal is the screen they
// compose; how it is sent (the fewest bytes for the cells that changed) is
// the terminal's business (terminal/screen_writer.h).
#pragma once

#include <memory>

class KeySource;

// The colour elements: every piece of the screen is drawn with the attribute
// of one named element (config/colours.h keeps their table). An element's
// colour pair is its index + 1.
enum class ColourElement {
    text, command, bar, barkey, menu, menukey, menusel, opentitle, openkey, opennormal,
    openlist, openlistsel, openlistact, showback, selection, cursor, selcursor, spaceafter,
    apart, cursorpas, changed, overview, overviewhere,
};
inline constexpr int colourElementCount = 23;

// How a window maps elements to attributes. An editor's window gives an
// element without colours the default colours' pair instead of pair 0, so that
// curses never resets the colours between two cells (see colourAttribute in
// terminal/colours.h); a dialog uses the elements as they are.
enum class WindowKind { editor, dialog };

// A rectangle of the terminal, from (top, left), rows x cols cells. Positions
// are relative to it; writes past its right edge are cut.
class Window {
  public:
    virtual ~Window() = default;

    virtual int rows() const = 0;
    virtual int cols() const = 0;

    // The attribute of the writes and blanks that follow: the element's.
    virtual void attribute(ColourElement element) = 0;
    // The background cells that erase() fills get: a blank in the element's
    // attribute.
    virtual void background(ColourElement element) = 0;
    // Writes at most n bytes of text at (row, col); n < 0 writes all of it.
    virtual void text(int row, int col, const char* text, int n = -1) = 0;
    // Writes one character at (row, col).
    virtual void character(int row, int col, unsigned char c) = 0;
    // Writes at most n bytes of text (all of it for n < 0), or one character,
    // at the window's cursor, which moves past them.
    virtual void add(const char* text, int n = -1) = 0;
    virtual void addCharacter(unsigned char c) = 0;
    // Writes n blanks from (row, col), not moving the cursor.
    virtual void blanks(int row, int col, int n) = 0;
    // Every cell becomes the background.
    virtual void erase() = 0;
    // Puts the window's cursor at (row, col).
    virtual void moveCursor(int row, int col) = 0;
    // leaveCursor true: the terminal cursor may be left wherever the last
    // update put it (it is hidden); false: updates end with it on this
    // window's cursor.
    virtual void leaveCursor(bool leave) = 0;
    // Marks every cell as changed, so the next update sends the window whole.
    virtual void touch() = 0;
    // Queues the window's changes for the next update (wnoutrefresh).
    virtual void stage() = 0;
    // Queues and updates at once (wrefresh).
    virtual void show() = 0;
    // Sends columns 0 .. cols - 1 of the first rows rows to the terminal now,
    // as a band of their own (the editor sends a new page column by column,
    // so that curses leaves the unchanged blanks between columns unsent); a
    // screen that moves past unchanged cells itself may leave it to the
    // update that follows.
    virtual void sendBand(int rows, int cols) = 0;
    // The keyboard read through this window: reading brings the window up to
    // date first, as curses does.
    virtual KeySource& keys() = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;

    // The terminal has been set up (start succeeded).
    virtual bool ready() const = 0;
    // Sets the terminal up the first time. Returns 0, -1 when it cannot.
    virtual int start() = 0;
    // Sets the terminal up again, reading its size anew (after a size change
    // or a continue signal). Returns 0, or -1 when it cannot.
    virtual int restart() = 0;
    // After an interrupt or a resize: restart when the size differs from the
    // one last read, else only the modes and a full repaint. 0, or restart's.
    virtual int refresh() = 0;
    // Blocks until the terminal's size changes.
    virtual void waitForResize() = 0;
    // Ends the terminal for good before the program exits: its modes
    // restored, the cursor shown.
    virtual void end() = 0;

    // Hands the terminal to a program the user works with in the foreground
    // (an editor): its modes restored, the screen left as for an exit. The
    // caller sets the screen up again after takeBack (the size may differ).
    // Screens without a terminal do nothing.
    virtual void handOver() {}
    virtual void takeBack() {}

    // The terminal's size as last read: lines and columns.
    virtual int height() const = 0;
    virtual int width() const = 0;

    // A new window; null when none can be made.
    virtual std::unique_ptr<Window> openWindow(int rows, int cols, int top, int left,
                                               WindowKind kind) = 0;
    // Sends every staged change to the terminal (doupdate).
    virtual void update() = 0;
    // Holds back what windows show and updates send until a key is next
    // looked for (or a pause begins), which sends them as one update: the
    // first screen then reaches the terminal in one write, not one for the
    // page, one for the greeting and one for the offset. Screens that send
    // nothing need not hold anything.
    virtual void holdUpdates() {}
    // Whether the next update paints the whole terminal (it was cleared).
    virtual bool cleared() const = 0;
    virtual void bell() = 0;
    // Shows or hides the terminal cursor.
    virtual void cursorVisible(bool visible) = 0;
    // The keyboard read through no window in particular.
    virtual KeySource& keys() = 0;

    // Copies the terminal's string capability capname (a terminfo name such
    // as "kf5") into out, at most max bytes. Returns its length; 0 when this
    // terminal lacks it (or it is longer than max); -1 with the configuration
    // error text set when capname is no string capability.
    virtual int capability(const char* capname, unsigned char* out, int max) = 0;
};

// The screen in use: the one installed, or until then a screen that draws
// nothing, has no size and reads no key.
Screen& screen();
// Makes s the screen in use (null puts the empty one back). The caller keeps
// ownership; the application installs the terminal's at start-up.
void installScreen(Screen* s);
// The capability lookup of the screen in use, as the bindings take one.
int screenCapability(const char* capname, unsigned char* out, int max);
