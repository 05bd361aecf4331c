/*
 * Maps the first word of a configuration line to its handler by binary search in a fixed table,
 * ignoring case. A null answer means the word is no keyword, and the caller decides what it is
 * then.
 */
#include "config/keyword_table.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

#include "config/statement_handlers.h"

namespace {
struct Keyword {
    const char* name;
    StatementHandler handler;
};

// Sorted by name, ignoring case.
constexpr Keyword keywords[] = {
    {"call_on_open", callOnOpenStatement},
    {"call_on_start", callOnStartStatement},
    {"call_on_switch", callOnSwitchStatement},
    {"color", colorStatement},
    {"context", contextStatement},
    {"datatypedir", datatypeDirStatement},
    {"defaultcolor", defaultColorStatement},
    {"deletemenu", deleteMenuStatement},
    {"deletemenuitem", deleteMenuItemStatement},
    {"editor", editorStatement},
    {"execute", callOnOpenStatement},
    {"keys", keysStatement},
    {"macrodir", macroDirStatement},
    {"menu", menuStatement},
    {"menuitem", menuItemStatement},
    {"options", optionsStatement},
    {"plugin", pluginStatement},
    {"plugindir", pluginDirStatement},
    {"setenv", setenvStatement},
};
} // namespace

StatementHandler findKeyword(const char* keyword) {
    // The search relies on the table being in strcasecmp order; an entry out of order could be
    // missed.
    auto it = std::lower_bound(std::begin(keywords), std::end(keywords), keyword,
                               [](const Keyword& k, const char* w) { return strcasecmp(k.name, w) < 0; });
    // lower_bound gives the first name not below the word, not necessarily a match: "menus" lands
    // on "options" and must yield null.
    if (it == std::end(keywords) || strcasecmp(it->name, keyword) != 0)
        return nullptr;
    return it->handler;
}

bool isContextKeyword(const char* keyword) { return strcasecmp(keyword, "context") == 0; }
