// The widgets of dialogs. A dialog is an array of widgets drawn into the one
// dialog window (dialog_window.h) and run by runDialog (dialog_loop.h); each
// widget copies its value into a variable of the caller when the dialog ends
// with "store". Positions are rows and columns inside the dialog window.
//
// Labels may hold one '~': the character after it is the widget's hot
// letter, drawn in the openkey attribute; Alt with that letter (in lower
// case) moves the focus to the widget. A label without '~' has a space as
// hot letter.
#pragma once

#include <memory>

#include "ui/list_view.h"
#include "ui/screen.h"
#include "ui/text_field.h"

// What enter() asks of the dialog loop.
inline constexpr int enterIgnored = 0;  // nothing happens
inline constexpr int enterEnd = 1;      // the dialog ends without storing
inline constexpr int enterStore = 2;    // every widget stores, then the dialog ends

class item {
  public:
    // label is copied (at most 79 characters).
    item(const char* label, int row, int column);
    virtual ~item() = default;
    item(const item&) = delete;
    item& operator=(const item&) = delete;

    // Draws the widget without the focus.
    virtual void draw() = 0;
    // Draws it with the focus attribute and places the cursor.
    virtual void drawFocused() = 0;
    // Space, 'x' or '*' while focused. The result is the widget's own.
    virtual int toggle() = 0;
    // Copies the widget's value into the caller's variable.
    virtual void store() {}
    // Enter while focused: enterIgnored, enterEnd or enterStore.
    virtual int enter() { return enterIgnored; }
    // Any other key while focused (a byte 32..126 or a dialog code).
    virtual void key(int k);

    char hotLetter() const { return hot; }
    char hotLower() const { return hotlower; }

  protected:
    // Writes the label at (row, x) with element, its hot letter with openkey.
    void drawLabel(int x, ColourElement element) const;

    char text[80];           // the label, cut at the '~'
    const char* after;       // the label after the hot letter
    char hot = ' ';          // the hot letter, ' ' when there is none
    char hotlower = ' ';     // the hot letter in lower case
    bool hasHot = false;     // the label held a '~' with a letter after it
    int column, row;         // where the widget starts
};

// A check box: "[x] " or "[ ] " and the label.
class check : public item {
  public:
    check(const char* label, int row, int column, int initialState, int* out);
    void draw() override;
    void drawFocused() override;
    int toggle() override;
    void store() override;
    int enter() override;
    int state() const { return on; }

  private:
    void drawBox(ColourElement element) const;
    int on;    // 0 or 1
    int* out;  // the caller's variable, may be null
};

class orcheck;
// The members of one radio group share this record; the last member
// destroyed frees it.
struct orgroup {
    int* out = nullptr;           // the caller's variable
    orcheck* selected = nullptr;  // the member drawn "(*)"
};
// Makes the record of a new group whose caller's variable is out; the member
// whose value equals *out becomes selected when it is made.
std::shared_ptr<orgroup> makeOrGroup(int* out);

// A radio button: "(*) " when it is its group's selected member, else "( )".
class orcheck : public item {
  public:
    orcheck(const char* label, int row, int column, int value, std::shared_ptr<orgroup> group);
    ~orcheck() override;
    void draw() override;
    void drawFocused() override;
    // Selects this member and redraws both marks; returns 1.
    int toggle() override;
    void store() override;
    // Selects this member (Enter chooses the button it is on), then asks
    // every widget to store.
    int enter() override;
    int value() const { return val; }
    bool selected() const { return group->selected == this; }

  private:
    void drawMark(ColourElement element) const;
    int val;
    std::shared_ptr<orgroup> group;
};

// A button that ends the dialog without storing; sets *pressed to 1.
class action : public item {
  public:
    action(const char* label, int row, int column, int* pressed);
    void draw() override;
    void drawFocused() override;
    int toggle() override { return 0; }
    int enter() override;

  protected:
    int* pressed;  // may be null
};

// A button that ends the dialog with every widget storing its value.
class ok : public action {
  public:
    using action::action;
    int enter() override;
};

// The same as ok, for the save buttons of file dialogs.
class saveaction : public action {
  public:
    using action::action;
    int enter() override;
};

// A labelled list to choose one entry from; stores the chosen index.
class itemlist : public item {
  public:
    // The label at (row, column), the list one row below and one column to
    // the right: rows rows of width characters, cursor on current.
    itemlist(const char* label, const char* const* entries, int n, int row, int column, int* out,
             int current, int rows, int width);
    void draw() override;
    void drawFocused() override;
    // Adds a space to the type-ahead prefix.
    int toggle() override;
    void store() override;
    int enter() override;
    void key(int k) override;
    // 1: type-ahead compares bytes (the default), 0: ignoring case.
    void setByteOrder(int flag);
    const ListView& list() const { return view; }

  private:
    ListView view;
    int* out;
    bool focused = false;
};

// A labelled one-line text field. store() copies the text into the caller's
// buffer (NUL-terminated: the buffer holds capacity bytes) and its length.
class lineitem : public item {
  public:
    // A text: the field starts with text (cut at capacity - 1 characters).
    lineitem(const char* label, int row, int column, char* text, int fieldColumn, int fieldRow,
             int width, int capacity);
    // Bytes of any value: length bytes of text; the final length goes to
    // *outLength (may be null).
    lineitem(const char* label, int row, int column, char* text, int length, int* outLength,
             int fieldColumn, int fieldRow, int width, int capacity);
    void draw() override;
    void drawFocused() override;
    // Inserts a space at the cursor.
    int toggle() override;
    void store() override;
    int enter() override { return enterStore; }
    void key(int k) override;
    const TextField& field() const { return edit; }

  private:
    void redrawField();
    TextField edit;
    char* out;        // the caller's buffer of capacity bytes
    int* outLength;   // may be null
};
