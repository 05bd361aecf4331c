// The two small menus of the filters that shape records and labels:
// bitfielder (make a bitfield or change a field's bits) and translate (make
// or change a translation, or write the value of a label).
#include "editor/action_menu.h"
#include "editor/file_editor.h"

namespace {

constexpr MenuButton bitfieldButtons[] = {{"~New", 3}, {"~Change Bits", 5}, {"C~ancel", 7}};
constexpr int newBitfield = 0, changeBits = 1;

constexpr MenuButton translateButtons[] = {{"~New", 3}, {"~Change", 5}, {"~Use", 7}, {"C~ancel", 9}};
constexpr int newTranslation = 0, changeTranslation = 1, useLabels = 2;

}  // namespace

int FileEditor::bitfielder() {
    switch (runActionMenu(*this, "Bitfield", 10, 20, bitfieldButtons, changeBits)) {
    case menuNoWindow:
    case newBitfield:
        return bitfield();
    case changeBits:
        return changebitfield();
    default:
        return -1;
    }
}

int FileEditor::translate() {
    switch (runActionMenu(*this, "Translate", 12, 12, translateButtons, useLabels)) {
    case newTranslation:
        return starttranslate();
    case menuNoWindow:
    case changeTranslation:
        return changetranslate();
    case useLabels:
        return selectlabels();
    default:
        return -1;
    }
}
