/*
 * Reports a search that ended without a hit, cutting the search text to the screen width left; a
 * negative width counts as zero.
 */
#include "search/search_messages.h"

#include <algorithm>

#include "core/signal_state.h"
#include "editor/file_editor.h"
#include "ui/screen.h"

int messageRoom(int fixed) { return std::max(0, screen().width() - fixed); }

void reportNoHit(FileEditor& e) {
    const char* text = e.searchstate.searchtext.c_str();
    if (pendingSignal.load() != 0)
        e.messagef("Search for %.*s interrupted", messageRoom(22), text);
    else
        e.messagef("Not found %.*s", messageRoom(10), text);
}
