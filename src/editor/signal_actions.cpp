/*
 * Sorts signals into those that end the process and those that stop playback and repaint; an
 * unknown number is just reported.
 */
#include "editor/signal_actions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/keys.h"
#include "editor/editor_list.h"
#include "editor/recovery.h"
#include "ui/screen.h"

void actOnSignal(int sig) {
    switch (sig) {
    case SIGHUP:
    case SIGSYS:
    case SIGTERM:
        screen().end();
        keepUnsavedChanges(stderr);
        // exit does not return, so control cannot fall into the redraw cases.
        exit(4);
    case SIGWINCH:
    case SIGINT:
    case SIGUSR1:
        // An interrupt stops a keystroke playback in progress.
        stopKeyPlayback();
        editorList.redrawAll = true;
        screen().refresh();
        break;
    default:
        fprintf(stderr, "Unknown signal %d\n", sig);
        break;
    }
}
