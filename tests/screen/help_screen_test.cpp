// The help viewer on a curses screen: what it draws, and F1 in a dialog,
// which shows the help of the last procedure over the dialog and gives the
// dialog back as it was drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/procedure_lists.h"
#include "dialog_fixture.h"
#include "harness/screen_harness.h"
#include "harness/stand_in_procedures.h"
#include "help/help.h"
#include "help/help_host.h"
#include "ui/dialog_loop.h"

namespace {

class CountingHost : public HelpHost {
  public:
    int runPager(const std::vector<std::string>&) override { return -1; }
    void screenResized() override {}
    void repaintEditors() override { ++repaints; }
    void message(const char* text) override { messages.push_back(text); }
    int repaints = 0;
    std::vector<std::string> messages;
};

class HelpScreen : public DialogScreen {
  protected:
    void SetUp() override {
        DialogScreen::SetUp();
        installHelpHost(&host);
        installDialogHelp(helpForLastProcedure);
    }
    void TearDown() override {
        installDialogHelp(nullptr);
        installHelpHost(nullptr);
        DialogScreen::TearDown();
    }
    void addText(const std::string& text, ProcedurePtr p) {
        addHelp(text.c_str(), static_cast<int>(text.size()), p);
    }
    CountingHost host;
};

const ProcedurePtr registered = standInProcedure(9001);
const ProcedurePtr unregistered = standInProcedure(9002);

}  // namespace

// A plugin that registers a text twice for one procedure has the second
// shown, title first, in a window as wide as the screen.
TEST_F(HelpScreen, SecondTextOfAProcedureIsTheOneShown) {
    addText("First\n\nold body", registered);
    addText("Second\n\nnew body\n", registered);
    screen.type("\r");
    EXPECT_EQ(showHelp(registered), 0);
    Window* w = dialogWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cols(), 80);
    EXPECT_EQ(w->rows(), 3 + 4);
    EXPECT_EQ(windowRow(w, 1), "  Second");
    EXPECT_EQ(windowRow(w, 3), "  new body");
    EXPECT_EQ(windowRow(w, 5), "    Ok");
}

TEST_F(HelpScreen, F1InADialogShowsTheHelpAndGivesTheDialogBack) {
    addText("Title\n\nbody", registered);
    lastProcedure = registered;
    Window* w = open("\033OP\r\r");  // F1, Ok of the help, Ok of the dialog
    ASSERT_NE(w, nullptr);
    w->text(1, 2, "drawn by the caller");
    Dialog d;
    d.add<ok>("  ~Ok  ", 3, 2, nullptr);
    EXPECT_EQ(d.run(0), 1);
    EXPECT_EQ(host.repaints, 1) << "the editors are painted over the help";
    EXPECT_EQ(dialogWindow(), w) << "the dialog's own window is back";
    EXPECT_EQ(windowRow(w, 1), "  drawn by the caller");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(HelpScreen, F1WithoutHelpSaysSoAndTheDialogGoesOn) {
    lastProcedure = unregistered;
    Window* w = open("\033OP\r");
    ASSERT_NE(w, nullptr);
    Dialog d;
    d.add<ok>("  ~Ok  ", 3, 2, nullptr);
    EXPECT_EQ(d.run(0), 1);
    EXPECT_EQ(host.messages, std::vector<std::string>{"No help"});
    EXPECT_EQ(dialogWindow(), w);
}
