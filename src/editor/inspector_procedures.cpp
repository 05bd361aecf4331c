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
#include "help/inspector_help.h"
#include "ui/list_select.h"

namespace {

constexpr int chooserWidth = 44;
constexpr int dialogWidth = 60;
constexpr int fieldWidth = 30;
constexpr int textCapacity = 81; // up to 80 characters

// The field chosen last, for the whole run: the chooser opens on it.
int lastField = 0;

} // namespace

void registerInspectorProcedures() {
    struct Entry {
        const char* name;
        ProcedurePtr proc;
        int key; // with Alt
    } const entries[] = {
        {"toggleinspector", &FileEditor::toggleinspector, 'v'},
        {"editvalue", &FileEditor::editvalue, 'V'},
    };
    for (const Entry& e : entries) {
        addDynamicProcedure(e.name, e.proc);
        for (const BuiltinHelp& h : inspectorHelp())
            if (std::strcmp(h.name, e.name) == 0)
                addHelp(h.text, static_cast<int>(std::strlen(h.text)), e.proc);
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
        if (read != NOTFOUND && read > 0) got += static_cast<int>(read);
    }
    return got;
}

void FileEditor::drawinspector(bool whole) {
    if (!win || needlayout || inspector.rows() == 0 || cursoroffset < 0) return;
    unsigned char bytes[8] = {};
    const int available = inspectedbytes(bytes);
    inspector.draw(*win, datarows, bytes, available, whole);
}

namespace {

// The chooser's lines: each field's name and its value now, sorted by name
// so that typing the first letters of one finds it; field[k] is the field
// of line k.
std::vector<std::string> chooserlines(const unsigned char* bytes, int available,
                                      std::vector<int>& field) {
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
    if (inspectorfields()[static_cast<std::size_t>(field)].kind != FieldKind::utf8) return shown;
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
    const int current =
        static_cast<int>(std::find(field.begin(), field.end(), lastField) - field.begin());
    for (;;) {
        const int chosen = selectFromListWithHelp("Edit value", entries.data(), n, current % n,
                                                  chooserWidth, height);
        if (chosen == listResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        repaintAfterDialog();
        if (chosen < 0 || chosen >= n) return -1;
        lastField = field[static_cast<std::size_t>(chosen)];
        return lastField;
    }
}

int FileEditor::editvalue() {
    if (refusechange()) return -1;
    unsigned char bytes[8] = {};
    const int available = inspectedbytes(bytes);
    const int field = choosefield(bytes, available);
    if (field < 0) return -1;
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
    if (!runLineDialog(*this, label.c_str(), text, sizeof text, fieldWidth, dialogWidth)) return -1;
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
    if (putwithundo(screenstart + cursoroffset, v.out, v.count, true) == NOTFOUND) return -1;
    return 0;
}
