// showprocedure: which procedure the keys typed next run, told in the
// syntax of a configuration keys line, so a user can see what a key does
// and copy the line.
#include <cctype>
#include <string>

#include "core/bindings.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"

namespace {

constexpr int maxKeys = 40;
constexpr size_t maxReport = 255;

std::string codes(const unsigned char* keys, int from, int to) {
    std::string text;
    for (int i = from; i < to; i++)
        text += std::to_string(keys[i]) + " ";
    return text;
}

std::string named(KeyTrie::Value answer, const std::string& keys) {
    const char* name = procedureName(boundProcedure(answer));
    return name ? std::string(name) : "System error: I forgot the name (" + keys + ")";
}

// The report for one key press, reading more keys while they are only a
// prefix of bindings.
std::string report(FileEditor& e, unsigned char* keys, int n) {
    ScreenPart* column = e.activecolumn();
    if (!e.commandmode && column && column->acceptschar(keys[0])) {
        char text[40];
        std::snprintf(text, sizeof text, "Builtin: %c (%u)", keys[0], keys[0]);
        return text;
    }
    for (;;) {
        // The shortest start of the keys that is no longer a prefix.
        int used = 0;
        KeyTrie::Value answer = KeyTrie::prefix;
        while (used < n && answer == KeyTrie::prefix)
            answer = bindingTree().find(keys, ++used);
        if (answer == KeyTrie::prefix) {
            const int more = n < maxKeys ? readKeySequence(keys + n, maxKeys - n) : 0;
            if (more > 0) {
                n += more;
                continue;
            }
            answer = KeyTrie::unbound;
        }
        if (answer == KeyTrie::unbound) {
            e.bell();
            discardTypeahead();
            return "No keybinding for " + codes(keys, 0, n);
        }
        std::string text = "keys " + codes(keys, 0, used);
        if (used < n)
            text += "(" + codes(keys, used, n) + ") ";
        return text + "= " + named(answer, codes(keys, 0, used));
    }
}

} // namespace

int FileEditor::showprocedure() {
    showText("Type keys (no movement keys within menu)");
    std::string reports;
    do {
        unsigned char keys[maxKeys + 1];
        const int n = readKeySequence(keys, maxKeys);
        if (n <= 0)
            break;
        const std::string one = report(*this, keys, n);
        if (!reports.empty())
            reports += ", ";
        reports += one;
        if (reports.size() > maxReport)
            reports.resize(maxReport);
        message(reports.c_str());
        pauseKeyboard(500);
    } while (inputPending());
    return 0;
}
