// The inspector in an editor's window: toggling it, drawing it for the
// bytes at the cursor, and typing a value for one of its fields.
#include "editor/inspector_procedures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/procedures.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/inspector_fields.h"
#include "help/help.h"
#include "ui/list_select.h"

namespace {

constexpr int chooserWidth = 44;
constexpr int dialogWidth = 60;
constexpr int fieldWidth = 30;
constexpr int textCapacity = 81;  // up to 80 characters

// The field chosen last, for the whole run: the chooser opens on it.
int lastField = 0;

const char toggleHelp[] =
    "Inspector (Alt-t,i)\n"
    "\n"
    "Shows or hides the value inspector: rows below the data of this window\n"
    "that show the bytes at the cursor read as\n"
    "  u8 s8      the byte, unsigned and signed\n"
    "  utf8       the UTF-8 character starting there and its code point\n"
    "             (the no-print mark alone when no character starts there)\n"
    "  u16 .. s64 unsigned and signed numbers of 2, 4 and 8 bytes\n"
    "  f32 f64    float and double\n"
    "             each on a row \"le\" (least significant byte first) and\n"
    "             a row \"be\" (most significant byte first)\n"
    "  time32     seconds since 1970 in 4 bytes (unsigned), in UTC\n"
    "  time64     the same in 8 bytes\n"
    "A value that runs past the end of the file shows \"-\". The values follow\n"
    "the cursor. The data rows make room for the inspector and take the\n"
    "rows back when it is hidden; each window has its own, so two files\n"
    "shown one above the other can be compared value by value. In a window\n"
    "narrower than 80 columns the rows wrap, and rows that would leave fewer\n"
    "than three data rows are not shown.\n"
    "Edit value (Alt-V) types a new value for one of the fields.\n";

const char editHelp[] =
    "Edit value (Alt-t,v)\n"
    "\n"
    "Writes a value typed for one of the inspector's fields at the cursor.\n"
    "A list shows every field with its value now: choose one with the\n"
    "arrows (or type its first letters) and Enter, then type the value:\n"
    "  a decimal number for u8 .. s64: 300 is refused for u8, -1 for u16\n"
    "  a number for f32 and f64 (1.5, -2e10, inf, nan); one too large for\n"
    "  the size is refused\n"
    "  a time in UTC as the inspector shows it for time32 and time64:\n"
    "  Thu Jan 1 00:00:00 1970 (time32 holds 1970 to 2106)\n"
    "  one character, or its code point as U+20AC, for utf8\n"
    "The bytes are written over those at the cursor, in the field's byte\n"
    "order, as one change that Undo (Alt-e,u) takes back; they must fit\n"
    "before the end of the file. Refused in read-only mode.\n";

} // namespace

void registerInspectorProcedures() {
    struct Entry {
        const char* name;
        ProcedurePtr proc;
        const char* help;
        int key;  // with Alt
    } const entries[] = {
        {"toggleinspector", &FileEditor::toggleinspector, toggleHelp, 'v'},
        {"editvalue", &FileEditor::editvalue, editHelp, 'V'},
    };
    for (const Entry& e : entries) {
        addDynamicProcedure(e.name, e.proc);
        addHelp(e.help, static_cast<int>(std::strlen(e.help)), e.proc);
        const unsigned char keys[] = {27, static_cast<unsigned char>(e.key)};
        bindProcedure(keys, 2, e.proc);
    }
}

int FileEditor::toggleinspector() {
    inspector.shown = !inspector.shown;
    needlayout = true;
    return 0;
}

int FileEditor::inspectedbytes(unsigned char* bytes) {
    const int64_t at = screenstart + cursoroffset;
    const int want = static_cast<int>(std::clamp<int64_t>(mem.filesize - at, 0, 8));
    int got = 0;
    // The screen copy holds the edits not yet in mem; mem holds what lies
    // past the screen.
    while (got < want && cursoroffset + got < screenlen) {
        bytes[got] = screenbuf[static_cast<std::size_t>(cursoroffset + got)];
        got++;
    }
    if (got < want) {
        const int64_t read = mem.getmem(at + got, want - got, bytes + got);
        if (read != NOTFOUND && read > 0)
            got += static_cast<int>(read);
    }
    return got;
}

void FileEditor::drawinspector(bool whole) {
    if (!win || needlayout || inspector.rows() == 0 || cursoroffset < 0)
        return;
    unsigned char bytes[8] = {};
    const int available = inspectedbytes(bytes);
    inspector.draw(*win, datarows, bytes, available, whole);
}

namespace {

// The chooser's lines: each field's name and its value now, sorted by name
// so that typing the first letters of one finds it; field[k] is the field
// of line k.
std::vector<std::string> chooserlines(const unsigned char* bytes, int available, std::vector<int>& field) {
    const auto fields = inspectorfields();
    field.clear();
    for (std::size_t i = 0; i < fields.size(); i++)
        field.push_back(static_cast<int>(i));
    std::sort(field.begin(), field.end(),
              [&](int a, int b) { return std::strcmp(fields[a].name, fields[b].name) < 0; });
    std::vector<std::string> lines;
    for (int i : field) {
        int cells = 0;
        char line[96];
        std::snprintf(line, sizeof line, "%-7s %s", fields[static_cast<std::size_t>(i)].name,
                      inspectortext(i, bytes, available, cells).c_str());
        lines.push_back(line);
    }
    return lines;
}

// The text the value dialog starts with: the value as shown, a character
// as its code point.
std::string starttext(int field, const unsigned char* bytes, int available) {
    int cells = 0;
    const std::string shown = inspectortext(field, bytes, available, cells);
    if (inspectorfields()[static_cast<std::size_t>(field)].kind != FieldKind::utf8)
        return shown;
    const std::size_t code = shown.find("U+");
    return code == std::string::npos ? "" : shown.substr(code);
}

} // namespace

int FileEditor::choosefield(const unsigned char* bytes, int available) {
    std::vector<int> field;
    const std::vector<std::string> lines = chooserlines(bytes, available, field);
    std::vector<const char*> entries;
    for (const std::string& l : lines)
        entries.push_back(l.c_str());
    const int n = static_cast<int>(entries.size());
    const int height = std::min(n + 1, std::max(screen().height() - 2, 3));
    const int current = static_cast<int>(std::find(field.begin(), field.end(), lastField) - field.begin());
    for (;;) {
        const int chosen =
            selectFromListWithHelp("Edit value", entries.data(), n, current % n, chooserWidth, height);
        if (chosen == listResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        repaintAfterDialog();
        if (chosen < 0 || chosen >= n)
            return -1;
        lastField = field[static_cast<std::size_t>(chosen)];
        return lastField;
    }
}

int FileEditor::editvalue() {
    if (refusechange())
        return -1;
    unsigned char bytes[8] = {};
    const int available = inspectedbytes(bytes);
    const int field = choosefield(bytes, available);
    if (field < 0)
        return -1;
    const InspectorField& f = inspectorfields()[static_cast<std::size_t>(field)];
    const int needed = f.kind == FieldKind::utf8 ? 1 : f.bytes;
    if (available < needed) {
        bell();
        messagef("%s runs past the end of the file", f.name);
        return -1;
    }
    char text[textCapacity];
    std::snprintf(text, sizeof text, "%s", starttext(field, bytes, available).c_str());
    const std::string label = std::string(f.name) + " ~value: ";
    if (!runLineDialog(*this, label.c_str(), text, sizeof text, fieldWidth, dialogWidth))
        return -1;
    const ParsedValue v = parseinspectortext(field, text, bytes);
    if (v.count == 0) {
        bell();
        message(v.error.c_str());
        return -1;
    }
    if (v.count > available) {
        bell();
        messagef("%s runs past the end of the file", text);
        return -1;
    }
    if (putwithundo(screenstart + cursoroffset, v.out, v.count, true) == NOTFOUND)
        return -1;
    return 0;
}
