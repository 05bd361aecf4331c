/*
 * Takes the program from its command line to the key loop. zubMain registers the built-in
 * procedures, runs startup once and then enters mainLoop, which calls the current editor's run
 * again and again. startup returns continueStartup when editing is to begin; zubMain returns any
 * other value as its own result.
 */
#include "core/startup.h"

#include <curses.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "config/colours.h"
#include "config/configuration.h"
#include "config/key_configuration.h"
#include "core/bindings.h"
#include "core/command_line.h"
#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/key_wait.h"
#include "core/keys.h"
#include "core/pending_message.h"
#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "core/settings.h"
#include "core/signals.h"
#include "core/temp_files.h"
#include "core/terminal.h"
#include "macros/playback_hooks.h"
#include "search/engines/keyboard_poll.h"
#include "editor/file_editor.h"
#include "filters/kinds.h"

namespace {

pid_t programPid = 0;

// The escape delay in tenths of a second: NCURSESDELAY when positive, else 1.
int escapeDelayFromEnvironment() {
    const char* v = getenv("NCURSESDELAY");
    int n = v ? atoi(v) : 0;
    // atoi gives 0 for text without a leading number, so "abc", "0" and "-3" all give 1, while "5"
    // gives 5, half a second.
    return n > 0 ? n : 1;
}

void refusePlugins() {
    for (const std::string& name : pluginFileNames)
        fprintf(stderr, "Can't use plugin: %s, zub is compiled with NODL defined\r\n\n", name.c_str());
    pluginFileNames.clear();
}

void addStartProcedures() {
    for (const std::string& name : startProcedureNames)
        if (addToList(startProcedures, name.c_str()) < 0)
            fprintf(stderr, "Can't execute %s, no such procedure exists\n", name.c_str());
    startProcedureNames.clear();
}

// Waits (ringing the bell) until the terminal leaves two lines for editors.
void waitForUsableScreen() {
    // With 3 reserved lines a terminal of 4 lines waits here and one of 5 passes. refreshTerminal
    // reads the new size before the condition is tested again.
    while (LINES - editorList.reservedLines < 2) {
        beep();
        waitForResizeSignal();
        refreshTerminal();
    }
}

[[noreturn]] void mainLoop() {
    for (;;) {
        try {
            interruptHold = 0;
            clearPendingMessage();
            currentEditor()->run();
            // Closed editors are destroyed only after run has returned. When run throws bad_alloc
            // this is skipped, and they wait for a later pass.
            destroyClosedEditors();
        } catch (const std::bad_alloc&) {
            fprintf(stderr, "While: Caught exception\a\n");
        }
        interruptHold = 1;
    }
}

int startup(int argc, char** argv) {
    setenv("WINDOWS_PLATFORM", "OTHER", 1);
    int status = parseCommandLine(argc, argv, stdout, stderr);
    if (status != continueStartup)
        exit(status);
    programPid = getpid();
    loadStartupBindingsEarly();
    readConfiguration();
    escapeDelay = escapeDelayFromEnvironment();
    // This and the next call report on stderr, so they come before the curses set-up below.
    refusePlugins();
    addStartProcedures();
    installEditorListHooks();
    installPlayQueue();
    installSearchKeyboard();
    addDynamicProcedure("backward", &FileEditor::backward);
    if (!terminalReady) {
        initTerminal();
        loadStartupBindings();
    }
    setUpColours();
    waitForUsableScreen();
    if (!openNextArgument() && !newUntitled()) {
        exitRestoringTerminal(5);
    }
    editorList.current = 0;
    editorList.firstShown = 0;
    editorList.endShown = editorList.count;
    // argv[0] is never a key configuration file, so index 0 means none was asked for. An index
    // equal to argc passes null.
    if (keyConfigIndex != 0) {
        const char* file = keyConfigIndex < argc ? argv[keyConfigIndex] : nullptr;
        return runKeyConfiguration(file);
    }
    return continueStartup;
}

} // namespace

int zubMain(int argc, char** argv) {
    registerbuiltins();
    try {
        int result = startup(argc, argv);
        if (result != continueStartup)
            return result;
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "Main: Caught exception\a\n");
        return 0;
    }
    handleSignal(sigsetjmp(mainLoopJump, 1));
    mainLoop();
}
