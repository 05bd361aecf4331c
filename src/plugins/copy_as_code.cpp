// copyascode: the selection's bytes as text a program's source can hold, in
// the form chosen in a small dialog, put on the clipboard. The bytes are
// read and written out a piece at a time (plugins/code_text.h).
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"
#include "plugins/clipboard_exchange.h"
#include "plugins/code_text.h"
#include "store/platform.h"
#include "ui/dialog_items.h"

namespace {

// The form chosen last, offered first the next time.
int lastForm = static_cast<int>(CodeForm::cArray);

const char* const formLabels[codeFormCount] = {"C ~array", "~Python bytes", "~Base64", "~Hex text"};

constexpr int dialogLines = 10, dialogCols = 30;
constexpr int cancelButton = codeFormCount + 2;  // after the forms and Ok

// One run of the dialog: its result (Ok, cancelButton, a radio
// button's index + 1 when Enter was pressed on it, 0 when cancelled, or
// dialogResized). The form chosen goes to form.
int runFormDialog(int& form) {
    if (!openCentredDialog(dialogLines, dialogCols))
        return 0;
    drawDialogTitle(1, 2, "Copy as");
    Dialog d;
    auto forms = makeOrGroup(&form);
    for (int i = 0; i < codeFormCount; i++)
        d.add<orcheck>(formLabels[i], 3 + i, 3, i, forms);
    d.add<ok>("  ~Ok  ", 3 + codeFormCount + 1, 3, nullptr);
    d.add<action>("~Cancel", 3 + codeFormCount + 1, 15, nullptr);
    return d.run(form);
}

// Bytes read from the file for one piece of the text.
constexpr int64_t pieceBytes = 64 * 1024;

// The text of the length bytes at start in form; -1 when they cannot be read
// (reported).
int selectionascode(FileEditor& e, CodeForm form, int64_t start, int64_t length, std::string& text) {
    text.reserve(static_cast<size_t>(length) * static_cast<size_t>(codeFormExpansion(form)) + 128);
    CodeWriter writer(form, text);
    std::vector<unsigned char> piece(static_cast<size_t>(std::min(length, pieceBytes)));
    for (int64_t done = 0; done < length; done += pieceBytes) {
        const int64_t count = std::min(pieceBytes, length - done);
        if (e.getwithflush(start + done, count, piece.data()) != count) {
            e.bell();
            e.messagef("Can't read the selection at %lld", static_cast<long long>(start + done));
            return -1;
        }
        writer.add(piece.data(), static_cast<size_t>(count));
    }
    writer.finish();
    return 0;
}

// Texts up to this size never ask how much memory is free.
constexpr int64_t textalwaysfits = 16 << 20;

// Whether the text of length bytes in form fits the memory available now,
// with the OSC 52 sequence made of it (a third larger) beside it.
bool textfitsmemory(int64_t length, CodeForm form) {
    if (length > INT64_MAX / 64)
        return false;
    const int64_t needed = length * codeFormExpansion(form) * 7 / 3;
    if (needed <= textalwaysfits)
        return true;
    const int64_t free = platform::freePhysicalMemory();
    return free >= 0 && needed <= free;
}

}  // namespace

int FileEditor::copyascode() {
    int64_t start;
    const int64_t length = selectionrange(start);
    if (length <= 0) {
        bell();
        message("No selection");
        return -1;
    }
    int form = lastForm;
    const int result = showDialog(*this, [&] { return runFormDialog(form); });
    if (result == 0 || result == cancelButton)
        return -1;
    lastForm = form;
    const CodeForm chosen = static_cast<CodeForm>(form);
    if (!textfitsmemory(length, chosen)) {
        bell();
        message("Not enough memory");
        return -1;
    }
    std::string text;
    try {
        if (selectionascode(*this, chosen, start, length, text) < 0)
            return -1;
    } catch (const std::bad_alloc&) {
        bell();
        message("Not enough memory");
        return -1;
    }
    if (placeonclipboard(*this, text) < 0)
        return -1;
    messagef("Copied %lld bytes as %s", static_cast<long long>(length), codeFormName(chosen));
    return 0;
}

int FileEditor::pastefromtext() {
    if (refusechange())
        return -1;
    std::string text;
    if (takefromclipboard(*this, text) < 0)
        return -1;
    const PastedBytes pasted = parsePastedText(text);
    if (pasted.form == PastedForm::none) {
        bell();
        message("Clipboard text is neither hex nor Base64");
        return -1;
    }
    const int64_t count = static_cast<int64_t>(pasted.bytes.size());
    const int64_t written = pasteatcursor(pasted.bytes.data(), count);
    if (written < 0)
        return -1;
    const char* form = pasted.form == PastedForm::hex ? "hex text" : "Base64";
    if (written < count)
        messagef("Pasted %lld of %lld bytes from %s: the file ends", static_cast<long long>(written),
                 static_cast<long long>(count), form);
    else
        messagef("Pasted %lld bytes from %s", static_cast<long long>(written), form);
    return 0;
}
