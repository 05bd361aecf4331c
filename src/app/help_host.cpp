/*
 * Connects the help viewer to the real terminal and the current editor through one host object,
 * which gives a pager the terminal and afterwards has the editor's screen rebuilt.
 */
#include "app/help_host.h"

#include "editor/dialog_screen.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/message_line.h"
#include "help/help.h"
#include "help/help_host.h"
#include "terminal/terminal.h"
#include "ui/dialog_loop.h"

namespace {

class TerminalHelpHost : public HelpHost {
  public:
    int runPager(const std::vector<std::string>& argv) override {
        // The command runs between these two calls, and its status is held until the repaint is
        // done.
        leaveScreen();
        const int status = runForegroundCommand(argv);
        returnToScreen();
        // The pager drew over everything: the screen is painted anew.
        if (FileEditor* e = currentEditor())
            rebuildScreenForDialog(*e);
        return status;
    }
    void screenResized() override {
        if (FileEditor* e = currentEditor())
            rebuildScreenForDialog(*e);
    }
    void repaintEditors() override { repaintAfterDialog(); }
    void message(const char* text) override { messageCurrent(text); }
};

// installHelp gives out this object's address, so it must outlive that call.
TerminalHelpHost host;

}  // namespace

void installHelp() {
    installHelpHost(&host);
    installDialogHelp(helpForLastProcedure);
}
