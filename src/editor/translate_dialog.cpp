// The Translate dialog of starttranslate and changetranslate: a list of
// assignments (a value as the value datatype types it, a label as the label
// datatype shows it), the entries to add one, the default text for values
// without a label, and the datatypes both are typed in. Ok turns the list
// into a Translate filter: on a copy of the active datatype that becomes a
// new column or field, or in place of the active datatype's old one.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "filters/translate.h"
#include "filters/translate_procedures.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

constexpr int entryCapacity = 256;    // up to 255 characters
constexpr int defaultCapacity = 512;  // up to 511 characters
constexpr int typeTextWidth = 10;     // "%s-%d" between a Type button and its entry

// The results of the dialog: the widget's index + 1.
enum TranslateResult {
    assignmentsList = 1, deleteButton, valueTypeButton, fromEntry, labelTypeButton, toEntry,
    addButton, defaultEntry, okButton, cancelButton, separateChoice, fieldChoice
};

// What the dialog shows and the user changes.
struct TranslateForm {
    bool isnew = true;                    // starttranslate; changetranslate edits a translation
    std::unique_ptr<ScreenPart> values;   // the datatype values are typed in (F)
    std::unique_ptr<ScreenPart> labels;   // the datatype labels are typed in (T), the result
    std::vector<Assignment> assignments;  // the working list
    int selected = 0;                     // index in the list
    int asfield = 1;                      // a new translation: 1 a field, 0 a new column
    char from[entryCapacity] = "";
    char to[entryCapacity] = "";
    char defaulttext[defaultCapacity] = "";
    std::string defaultbytes;             // the default text parsed by labels
};

// "%s-%d": a datatype's type name and file bytes per item.
void drawTypeText(Window* w, int row, const ScreenPart& d) {
    char text[64];
    snprintf(text, sizeof text, "%s-%d", d.type()->name, int(d.filebytes));
    w->attribute(ColourElement::openlist);
    w->text(row, 7, text, typeTextWidth);
}

// Runs the dialog once with the focus on widget focus (0-based).
int runTranslateDialog(TranslateForm& f, int focus) {
    const int lines = 16, cols = 40;
    Window* w = openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2);
    if (!w)
        return 0;
    drawTypeText(w, 8, *f.values);
    drawTypeText(w, 9, *f.labels);
    std::vector<const char*> entries;
    for (const Assignment& a : f.assignments)
        entries.push_back(a.line.c_str());
    Dialog d;
    d.add<itemlist>("Assi~gnments", entries.data(), int(entries.size()), 1, 2, &f.selected, f.selected, 5, 34);
    d.add<saveaction>("~Del", 1, 33, nullptr);
    d.add<saveaction>("Ty~pe", 8, 2, nullptr);
    d.add<lineitem>("~From", 8, 18, f.from, 23, 8, 13, entryCapacity);
    d.add<saveaction>("T~ype", 9, 2, nullptr);
    d.add<lineitem>("~To", 9, 20, f.to, 23, 9, 13, entryCapacity);
    d.add<saveaction>("~Add", 11, 29, nullptr);
    d.add<lineitem>("D~efault", 11, 2, f.defaulttext, 10, 11, 8, defaultCapacity);
    d.add<ok>("  ~Ok  ", 14, 2, nullptr);
    d.add<action>("~Cancel", 14, 10, nullptr);
    auto where = makeOrGroup(&f.asfield);
    if (f.isnew) {
        d.add<orcheck>("~Separate", 13, 24, 0, where);
        d.add<orcheck>("F~ield", 14, 24, 1, where);
    }
    return d.run(focus);
}

// Copies text, cut to the capacity, into an entry's buffer.
void setentry(char* entry, int capacity, const std::string& text) {
    snprintf(entry, size_t(capacity), "%s", text.c_str());
}

// The selection is a line of the list; otherwise the bell and the message.
bool validselection(FileEditor& e, const TranslateForm& f) {
    const int n = int(f.assignments.size());
    if (f.selected >= 0 && f.selected < n)
        return true;
    e.bell();
    e.messagef("System error: %d not >=0 and <%d", f.selected, n);
    return false;
}

void showassignment(TranslateForm& f) {
    const Assignment& a = f.assignments[size_t(f.selected)];
    setentry(f.from, entryCapacity, shownas(f.values.get(), a.value, 0, entryCapacity - 1));
    setentry(f.to, entryCapacity, shownlabel(f.labels.get(), a.label, entryCapacity - 1));
}

void addassignment(FileEditor& e, TranslateForm& f) {
    if (!f.from[0] || !f.to[0])
        return;
    Assignment a;
    if (!makeassignment(f.values.get(), f.labels.get(), f.from, f.to, a)) {
        e.bell();
        return;
    }
    f.assignments.push_back(a);
    f.selected = int(f.assignments.size()) - 1;
}

// Refuses a datatype that cannot type values or labels: a composed one
// (whose settings are procedures on the editor's own columns, and which
// holds no member here) or one without bytes.
bool typesbytes(FileEditor& e, const ScreenPart& d) {
    if (!d.isa(HasSub::typeinfo) && d.filebytes > 0)
        return true;
    e.bell();
    e.messagef("%s can't type values or labels", d.type()->name);
    return false;
}

// A datatype chosen from the "Data Types" list, set up by its own dialog, in
// place of d. "Cancelled" when the list was.
void choosetype(FileEditor& e, std::unique_ptr<ScreenPart>& d) {
    std::unique_ptr<ScreenPart> chosen = e.choosedatatype();
    if (!chosen) {
        e.message("Cancelled");
        return;
    }
    if (!typesbytes(e, *chosen))
        return;
    chosen->configure(1);
    chosen->recompute();
    if (typesbytes(e, *chosen))
        d = std::move(chosen);
}

// Ok: the translation takes its place. 0, or -1 (reported).
int applytranslation(FileEditor& e, TranslateForm& f, ScreenPart* active) {
    Translate* t = buildtranslate(&e, f.assignments, f.defaultbytes);
    if (!t)
        return -1;
    if (f.isnew)
        return addtranslation(&e, f.labels.release(), t, f.asfield != 0);
    return changetranslation(&e, active, f.labels.release(), t);
}

// The dialog until Ok or Cancel, then the result of the procedure.
int translatedialog(FileEditor& e, TranslateForm& f, ScreenPart* active) {
    int focus = fromEntry - 1;
    for (;;) {
        const int result = showDialog(e, [&] { return runTranslateDialog(f, focus); });
        if (result == 0 || result == cancelButton)
            return -1;
        focus = result - 1;
        f.defaultbytes = parsedlabel(f.labels.get(), f.defaulttext);
        switch (result) {
        case assignmentsList:
            if (validselection(e, f))
                showassignment(f);
            break;
        case deleteButton:
            if (validselection(e, f)) {
                f.assignments.erase(f.assignments.begin() + f.selected);
                f.selected = std::max(0, std::min(f.selected, int(f.assignments.size()) - 1));
            }
            break;
        case valueTypeButton:
            choosetype(e, f.values);
            break;
        case labelTypeButton:
            choosetype(e, f.labels);
            break;
        case fromEntry:
        case toEntry:
        case addButton:
            addassignment(e, f);
            break;
        case okButton:
            return applytranslation(e, f, active);
        default:
            break;
        }
    }
}

// The form for the active datatype d: its label datatype and a hexadecimal
// byte for the values.
void startform(FileEditor& e, TranslateForm& f, ScreenPart* d) {
    f.values = std::make_unique<Digit>(&e, 16, 1);
    f.labels.reset(labeldatatype(d));
}

ScreenPart* activedatatypeof(FileEditor& e) {
    ScreenPart* column = e.activecolumn();
    return column ? column->activedatatype() : nullptr;
}

}  // namespace

int FileEditor::starttranslate() {
    ScreenPart* d = activedatatypeof(*this);
    if (!d)
        return -1;
    TranslateForm form;
    startform(*this, form, d);
    return translatedialog(*this, form, d);
}

int FileEditor::changetranslate() {
    Translate* old = translatetochange(this);
    if (!old)
        return -1;
    ScreenPart* d = activedatatypeof(*this);
    TranslateForm form;
    form.isnew = false;
    startform(*this, form, d);
    form.assignments = assignmentsof(old, form.values.get(), form.labels.get());
    setentry(form.defaulttext, defaultCapacity, shownlabel(form.labels.get(), old->defaulttext, defaultCapacity - 1));
    form.defaultbytes = old->defaulttext;
    return translatedialog(*this, form, d);
}
