#include "help/help.h"

#include <string>

#include "core/procedure_lists.h"
#include "core/procedures.h"
#include "help/builtin_help.h"
#include "help/help_host.h"
#include "help/help_index.h"
#include "help/help_pager.h"
#include "help/help_viewer.h"
#include "ui/screen.h"

namespace {

// Set by buildHelpIndex: the built-in texts are split into the index on
// its first use, so that start-up neither splits them nor reads their pages
// for a first screen that shows none. The procedure table is complete by
// then, so each text finds the procedure it would have found at start-up;
// an addHelp after buildHelpIndex still comes after the built-in texts.
bool builtinTextsDue = false;

}  // namespace

HelpIndex& helpIndex() {
    static HelpIndex index;
    if (builtinTextsDue) {
        builtinTextsDue = false;
        for (const BuiltinHelp& h : builtinHelp()) {
            const ProcedureEntry* e = findProcedureEntry(h.name);
            index.add(e ? e->proc : nullptr, h.name, splitHelpText(h.text));
        }
    }
    return index;
}

namespace {

// Set while a text is shown: F1 inside the viewer would only show it again
// over itself.
bool showing = false;

int showEntry(const HelpEntry* entry) {
    if (!entry) {
        helpHost().message("No help");
        return -4;
    }
    if (showing) {
        screen().bell();
        return 0;
    }
    struct Showing {
        Showing() { showing = true; }
        ~Showing() { showing = false; }
    } whileShown;
    int result = 0;
    const PagerSettings& pager = pagerSettings();
    const bool paged = !pager.pager.empty() &&
                       static_cast<long>(entry->text.lines.size()) > pager.linesUsePager;
    // A pager that failed has said so; the viewer takes over.
    if (paged)
        result = showWithPager(entry->text, pager.pager);
    if (!paged || result == 1)
        result = viewHelpText(entry->text);
    return result;
}

}  // namespace

void buildHelpIndex() { builtinTextsDue = true; }

int addHelp(const char* text, int length, ProcedurePtr p) {
    const char* name = procedureName(p);
    helpIndex().add(p, name ? name : "", splitHelpText(std::string_view(text, static_cast<std::size_t>(length))));
    return 0;
}

int showHelp(ProcedurePtr p) { return showEntry(helpIndex().find(p)); }

int showHelpNamed(const char* name) {
    const HelpEntry* entry = nullptr;
    ProcedurePtr p = nullptr;
    if (name && findProcedure(name, &p))
        entry = helpIndex().find(p);
    if (!entry && name)
        entry = helpIndex().findName(name);
    return showEntry(entry);
}

int helpForLastProcedure() {
    if (showing) {
        screen().bell();
        return 0;
    }
    const int result = showHelp(lastProcedure);
    helpHost().repaintEditors();
    return result;
}
