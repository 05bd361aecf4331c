#include "editor/signal_actions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "editor/editor_list.h"
#include "ui/screen.h"

void actOnSignal(int sig) {
    switch (sig) {
    case SIGHUP:
    case SIGSYS:
    case SIGTERM:
        screen().end();
        exit(4);
    case SIGWINCH:
    case SIGINT:
        editorList.redrawAll = true;
        screen().refresh();
        break;
    default:
        fprintf(stderr, "Unknown signal %d\n", sig);
        break;
    }
}
