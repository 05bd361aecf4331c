#include "app/startup.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/help_host.h"
#include "app/extra_procedures.h"
#include "app/procedure_table.h"
#include "app/search_keyboard.h"
#include "app/signals.h"
#include "config/command_line.h"
#include "config/configuration.h"
#include "config/key_configuration.h"
#include "core/bindings.h"
#include "core/keys.h"
#include "core/pending_message.h"
#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "core/settings.h"
#include "core/temp_files.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "filters/kinds.h"
#include "help/help.h"
#include "macros/playback_hooks.h"
#include "menus/menu_bar.h"
#include "menus/menu_state.h"
#include "menus/table/menu_table.h"
#include "terminal/colours.h"
#include "terminal/curses_screen.h"
#include "terminal/terminfo.h"

namespace {

// The real terminal, the screen everything draws on.
CursesScreen terminalScreen;

// The escape delay in tenths of a second: NCURSESDELAY when positive, else 1.
int escapeDelayFromEnvironment() {
    const char* v = getenv("NCURSESDELAY");
    int n = v ? atoi(v) : 0;
    return n > 0 ? n : 1;
}

void refusePlugins() {
    for (const std::string& name : settings.pluginFileNames)
        fprintf(stderr, "Can't use plugin: %s, zub is compiled with NODL defined\r\n\n", name.c_str());
    settings.pluginFileNames.clear();
}

void addStartProcedures() {
    for (const std::string& name : settings.startProcedureNames)
        if (addToList(startProcedures, name.c_str()) < 0)
            fprintf(stderr, "Can't execute %s, no such procedure exists\n", name.c_str());
    settings.startProcedureNames.clear();
}

// Waits (ringing the bell) until the terminal leaves two lines for editors.
void waitForUsableScreen() {
    while (screen().height() - editorList.reservedLines < 2) {
        screen().bell();
        screen().waitForResize();
        screen().refresh();
    }
}

[[noreturn]] void mainLoop() {
    for (;;) {
        try {
            clearPendingMessage();
            currentEditor()->run();
            destroyClosedEditors();
        } catch (const std::bad_alloc&) {
            fprintf(stderr, "While: Caught exception\a\n");
        }
    }
}

int startup(int argc, char** argv) {
    setenv("WINDOWS_PLATFORM", "OTHER", 1);
    int status = parseCommandLine(argc, argv, stdout, stderr);
    if (status != continueStartup)
        exit(status);
    buildHelpIndex();
    loadStartupBindingsEarly();
    beginStartList();
    buildDefaultMenus();
    readConfiguration();
    settings.escapeDelay = escapeDelayFromEnvironment();
    refusePlugins();
    addStartProcedures();
    installPlayQueue();
    installSearchKeyboard();
    // Before the screen takes over, so that what is said about a zero file
    // passed over can be read (after the configuration: it may set TMPDIR).
    chooseZeroFile();
    if (!screen().ready()) {
        screen().start();
        loadStartupBindings(screenCapability);
    }
    setUpColours();
    editorList.reservedLines = 1;
    waitForUsableScreen();
    // The mode needs no editor: opening the arguments first would open the
    // file it appends to, or (after -k) the program itself.
    if (settings.keyConfigIndex != 0) {
        const char* file = settings.keyConfigIndex < argc ? argv[settings.keyConfigIndex] : nullptr;
        // Its result is the exit status (-1 leaves as 255), which
        // continueStartup would be mistaken for if returned.
        exit(runKeyConfiguration(file));
    }
    if (drawMenuBar() < 0)
        editorList.reservedLines = 0;
    if (!openNextArgument() && !newUntitled()) {
        exitRestoringTerminal(5);
    }
    // Last, so that no start message covers them.
    if (!editorList.refusedFiles.empty())
        appendToList(startProcedures, &FileEditor::reportrefusedfiles);
    editorList.current = 0;
    editorList.firstShown = 0;
    editorList.endShown = editorList.count;
    return continueStartup;
}

} // namespace

void beginStartList() { appendToList(startProcedures, &FileEditor::announcehelp); }

int zubMain(int argc, char** argv) {
    // The user's character set, so that curses writes the multi-byte
    // characters of the Unicode text columns as the terminal's own.
    setlocale(LC_CTYPE, "");
    settings.utf8Keys = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // A write past the file-size limit fails with EFBIG instead of ending
    // the program, so a save that runs into it keeps its changes.
    signal(SIGXFSZ, SIG_IGN);
    installScreen(&terminalScreen);
    installProcedureTable();
    installHelp();
    installMenus();
    // Before the configuration file and -e options name procedures.
    registerDynamicProcedures();
    registerbuiltins();
    try {
        int result = startup(argc, argv);
        if (result != continueStartup)
            return result;
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "Main: Caught exception\a\n");
        return 0;
    }
    installSignalHandlers();
    mainLoop();
}
