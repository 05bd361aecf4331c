// The file information of the message line: the name, whether it holds
// unsaved changes, the size and the active column's label.
#include <string>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

const char modifiedmark[] = " modified";

// The end of name shortened to at most room bytes, "..." first, cut where a
// character starts.
std::string tailof(const std::string& name, size_t room) {
    if (name.size() <= room || room <= 3)
        return name;
    size_t from = name.size() - (room - 3);
    while (from < name.size() && (static_cast<unsigned char>(name[from]) & 0xC0) == 0x80)
        from++;
    return "..." + name.substr(from);
}

} // namespace

std::string FileEditor::fileinfotext() const {
    char size[32];
    formatoffset(mem.filesize, size, sizeof size);
    const ScreenPart* active = activecolumn();
    std::string name = filename;
    if (ismodified()) {
        // The offset takes the right end of the line.
        const int room = wincols - offsets.offsetwidth - 1 - static_cast<int>(sizeof modifiedmark - 1);
        if (win && room > 0)
            name = tailof(name, static_cast<size_t>(room));
        name += modifiedmark;
    }
    return name + " " + size + " " + (active ? active->labeltext : "");
}
