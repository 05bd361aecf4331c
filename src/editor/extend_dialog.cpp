// The extend dialog: a number that is the new file size or the amount to
// add, and the radio buttons that choose which. The decision on the number
// is extendanswer (file_length.cpp).
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "editor/device_size.h"
#include "editor/file_editor.h"
#include "ui/dialog_loop.h"
#include "editor/dialog_screen.h"
#include "ui/dialog_window.h"

namespace {

// Kept for the whole program: 1 the number is the new size, 0 an amount.
int fileMode = 1;

constexpr int sizeCapacity = 81;  // up to 80 characters
constexpr int fileButton = 2, extensionButton = 3, cancelButton = 5;

int runExtendDialog(char* number) {
    const int lines = 10, cols = 43;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<lineitem>("~Size: ", 2, 3, number, 10, 2, 24, sizeCapacity);
    auto mode = makeOrGroup(&fileMode);
    d.add<orcheck>("~File", 5, 16, 1, mode);
    d.add<orcheck>("~Extention", 6, 16, 0, mode);
    d.add<ok>("  ~Ok  ", 5, 3, nullptr);
    d.add<action>("~Cancel", 7, 3, nullptr);
    return d.run(0);
}

// The decimal number of text; false when it holds no digits.
bool readDecimal(const char* text, int64_t* n) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    *n = v;
    return true;
}

} // namespace

int FileEditor::extend() {
    if (refusechange() || refuseDeviceSizeChange(*this))
        return -1;
    char number[sizeCapacity];
    snprintf(number, sizeof number, "%" PRId64, fileMode ? mem.filesize : int64_t(0));
    for (;;) {
        const int shownMode = fileMode;
        const int result = runExtendDialog(number);
        if (result == dialogResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        if (result == 0 || result == cancelButton) {
            repaintAfterDialog();
            return -1;
        }
        int64_t n = 0;
        const bool digits = readDecimal(number, &n);
        if (result == fileButton || result == extensionButton) {
            // The other meaning: the number typed so far, converted.
            if (digits && fileMode != shownMode)
                snprintf(number, sizeof number, "%" PRId64, fileMode ? n + mem.filesize : n - mem.filesize);
            continue;
        }
        repaintAfterDialog();
        if (!digits) {
            bell();
            message("No digit");
            continue;
        }
        const int answer = extendanswer(n, fileMode != 0);
        if (answer != -2)
            return answer;
    }
}
