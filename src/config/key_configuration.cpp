#include "config/key_configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "config/config_file_path.h"
#include "core/bindings.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

constexpr int maxKeys = 40;

// Every key name but nothing, then the menus' key texts with their procedures.
constexpr KeyConfigEntry allEntries[] = {
    {"home", "home"}, {"end", "end"}, {"up", "up"}, {"down", "down"}, {"left", "left"},
    {"right", "right"}, {"pgup", "pgup"}, {"pgdn", "pgdn"}, {"stab", "stab"},
    {"delete", "delete"}, {"backspace", "backspace"}, {"esc", "esc"}, {"f1", "f1"},
    // File
    {"C-o", "addfile"}, {"F2", "dosave"}, {"C-l", "rewrite"}, {"M-c", "closethis"}, {"M-x", "quit"},
    // Edit
    {"C-u", "undo"}, {"C-r", "redo"}, {"F12", "setselect"}, {"C-y", "copyselect"},
    {"M-p", "pastselect"}, {"M-r", "replace"}, {"M-.", "repeat"}, {"Enter", "input"},
    // Move
    {"M-s", "search"}, {"F3", "nextsearch"}, {"C-p", "gettopos"}, {"C-x", "nextitem"},
    {"C-b", "backitem"}, {"S-F3", "beginfile"}, {"S-F4", "endfile"}, {"F9", "beginpage"},
    {"F10", "endpage"}, {"S-F7", "middlepage"}, {"C-j", "prevpos"}, {"C-k", "nextpos"},
    // Shift
    {"M-\\", "scrollup"}, {"M-|", "edscholldown"}, {"M-[,M-[", "scrollitem"},
    {"M-]", "scrollbackitem"}, {"M-{", "scrollbyte"}, {"M-}", "scrollbackbyte"},
    // Mark
    {"C-g", "keymark"}, {"M-g", "tomark"}, {"Tab", "nextmark"}, {"M-Tab", "prevmark"},
    {"M-l", "showmarks"}, {"C-d", "deletemark"},
    // Data
    {"F7", "prevmode"}, {"F8", "nextmode"}, {"C-v", "removemode"}, {"C-f", "zoommode"},
    // Type
    {"M-;", "uplevel"}, {"M-:", "downlevel"},
    // Window
    {"S-F5", "addprev"}, {"S-F6", "addnext"}, {"F5", "prevfile"}, {"F6", "nextfile"},
    {"M-z", "zoomwindow"}, {"M-h", "hidewindow"}, {"M-0", "listfiles"},
    // Tools
    {"C-t", "record"}, {"F4", "playrecord"},
};

bool plainLetterKey(const char* label) {
    return (label[0] == 'C' || label[0] == 'M') && label[1] == '-' &&
           std::isalpha(static_cast<unsigned char>(label[2])) && label[3] == '\0';
}

// Lines of text on the whole screen, scrolled up when they fill it.
class Console {
  public:
    Console() {
        const int rows = std::max(screen().height(), 1), cols = std::max(screen().width(), 1);
        win = screen().openWindow(rows, cols, 0, 0, WindowKind::dialog);
        lines.emplace_back();
        screen().cursorVisible(true);
    }
    void add(const std::string& text) {
        for (char c : text) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        draw();
    }
    // Text three rows above the bottom, below what is there.
    void footer(const std::string& text) {
        const int rows = win ? win->rows() : 0;
        while (static_cast<int>(lines.size()) < rows - 3)
            lines.emplace_back();
        add("\n" + text + "\n");
    }

  private:
    void draw() {
        if (!win)
            return;
        const int rows = win->rows();
        while (static_cast<int>(lines.size()) > rows)
            lines.erase(lines.begin());
        win->attribute(ColourElement::text);
        win->erase();
        for (int r = 0; r < static_cast<int>(lines.size()); r++)
            win->text(r, 0, lines[static_cast<size_t>(r)].c_str());
        const int last = static_cast<int>(lines.size()) - 1;
        win->moveCursor(last, std::min(static_cast<int>(lines.back().size()), win->cols() - 1));
        win->leaveCursor(false);
        win->show();
    }
    std::unique_ptr<Window> win;
    std::vector<std::string> lines;
};

// Copies the file at from into to; an error text when that failed, empty
// when it worked or there is nothing to copy.
std::string copyFile(const std::string& from, int to, const std::string& toName) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return "";  // no global file: the new one starts empty
    char buf[8192];
    ssize_t n;
    std::string error;
    while ((n = read(in, buf, sizeof buf)) != 0) {
        if (n < 0) {
            error = "reading error while reading from " + from;
            break;
        }
        if (write(to, buf, static_cast<size_t>(n)) != n) {
            error = "writing error while writing to " + toName;
            break;
        }
    }
    close(in);
    return error;
}

// Makes the directories above path that are missing (private to the user).
void makeParents(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

// The file to append to when none was named: zubrc or ZUBRC, else the
// personal configuration file, which is made (from the global one) when it
// does not exist. Empty, with the reason in error, when it cannot be made.
std::string chosenFile(std::string& error) {
    for (const char* var : {"zubrc", "ZUBRC"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    const std::string path = personalConfigurationFile();
    if (access(path.c_str(), F_OK) == 0)
        return path;
    makeParents(path);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Can't open " + path;
        return "";
    }
    error = copyFile(globalConfigurationFile(), fd, path);
    close(fd);
    return error.empty() ? path : "";
}

bool writeText(int fd, const std::string& text) {
    return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string sequenceOf(const unsigned char* keys, int n) { return std::string(reinterpret_cast<const char*>(keys), n); }

// Asks for the f and Alt-f keys and warns when they are the same.
void testAlt(Console& out) {
    out.add("Testing if Alt works:\nPress f");
    unsigned char plain[maxKeys], alt[maxKeys];
    const int n = readKeySequence(plain, maxKeys);
    out.add("\nPress Alt-f");
    const int m = readKeySequence(alt, maxKeys);
    out.add("\n");
    if (n == m && sequenceOf(plain, n) == sequenceOf(alt, m))
        out.add("Alt-f and f give the same keycodes\nEnable Alt keys before you continue\n");
}

// Reads the keys of one press; more while they are only a prefix of a
// binding. Returns the count, 0 when the keys are known already.
int readNewKeys(Console& out, unsigned char* keys) {
    int n = readKeySequence(keys, maxKeys);
    for (;;) {
        if (n <= 0)
            return 0;
        const KeyTrie::Value answer = bindingTree().find(keys, n);
        if (answer == KeyTrie::prefix && n < maxKeys) {
            out.add(" type some more keys: ");
            const int more = readKeySequence(keys + n, maxKeys - n);
            if (more <= 0)
                return 0;
            n += more;
            continue;
        }
        const bool bound = answer != KeyTrie::prefix && answer != KeyTrie::unbound;
        const KeyTrie::Value dialog = dialogTree().find(keys, n);
        if (bound || (dialog != KeyTrie::prefix && dialog != KeyTrie::unbound)) {
            out.add(" Already bounded");
            return 0;
        }
        return n;
    }
}

} // namespace

std::vector<KeyConfigEntry> keyConfigEntries() {
    std::vector<KeyConfigEntry> entries;
    for (const KeyConfigEntry& e : allEntries)
        if (!plainLetterKey(e.label))
            entries.push_back(e);
    return entries;
}

std::string keysLine(const unsigned char* keys, int n, const KeyConfigEntry& entry) {
    std::string line = "keys";
    for (int i = 0; i < n; i++)
        line += " " + std::to_string(keys[i]);
    return line + " = " + entry.name + " #" + entry.label + "\n";
}

std::string termContextHeader(const char* term) {
    if (!term)
        return "";
    return std::string("\nCONTEXT TERM ") + term + "\n# apply if shell variable TERM=" + term + "\n";
}

int runKeyConfiguration(const char* file) {
    std::string error;
    const std::string path = file ? file : chosenFile(error);
    if (path.empty()) {
        screen().end();
        fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        screen().end();
        fprintf(stderr, "Can't open %s\n\n", path.c_str());
        return -1;
    }
    Console out;
    testAlt(out);
    out.add("Key definition will be appended to " + path + "\n");
    int added = 0;
    bool written = true;
    for (const KeyConfigEntry& entry : keyConfigEntries()) {
        out.add(std::string("Press ") + entry.label + ": ");
        unsigned char keys[maxKeys + 1];
        const int n = readNewKeys(out, keys);
        if (n > 0) {
            if (added == 0)
                written = writeText(fd, termContextHeader(std::getenv("TERM"))) && written;
            written = writeText(fd, keysLine(keys, n, entry)) && written;
            // Pressed again for a later key, it counts as known.
            unsigned char seq[maxKeys + 2] = {0};
            std::memcpy(seq + 1, keys, static_cast<size_t>(n));
            bindSequence(seq, n + 1, entry.name);
            added++;
            out.add(" Added");
        }
        out.add("\n");
    }
    if (added > 0) {
        written = writeText(fd, generalContextFooter) && written;
        out.footer("Keys appended to " + path);
    }
    written = close(fd) == 0 && written;
    screen().end();
    if (!written) {
        fprintf(stderr, "Can't write to %s\n", path.c_str());
        return -1;
    }
    // The screen zub drew on is gone with it: say it once more below.
    printf("%s\n", added > 0 ? ("Keys appended to " + path).c_str() : "No keys added");
    return 0;
}
