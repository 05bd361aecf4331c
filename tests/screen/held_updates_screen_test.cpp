// Held updates on a real curses screen: what windows show while updates are
// held reaches the terminal (curscr) only when a key is waited for.
#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal.h"
#include "pipe_screen.h"

namespace {

// Row r of what curses believes the terminal shows.
std::string terminalRow(int r) {
    char buf[81] = {};
    mvwinnstr(curscr, r, 0, buf, 80);
    return buf;
}

TEST(HeldUpdates, ShownWindowsWaitForTheNextKey) {
    PipeScreen screen;
    ASSERT_TRUE(screen.ok());
    setTerminalModes();
    CursesScreen& s = screen.cursesScreen();
    auto page = s.openWindow(2, 80, 0, 0, WindowKind::editor);
    auto message = s.openWindow(1, 80, 2, 0, WindowKind::editor);
    ASSERT_TRUE(page && message);

    s.holdUpdates();
    page->text(0, 0, "page");
    page->show();
    message->text(0, 0, "greeting");
    message->show();
    s.update();
    EXPECT_EQ(terminalRow(0).find("page"), std::string::npos) << "sent while held";
    EXPECT_EQ(terminalRow(2).find("greeting"), std::string::npos) << "sent while held";

    screen.type("k");
    EXPECT_EQ(message->keys().next(), 'k');
    EXPECT_EQ(terminalRow(0).rfind("page", 0), 0u);
    EXPECT_EQ(terminalRow(2).rfind("greeting", 0), 0u);

    // Held no more: the next window shown goes out at once.
    message->text(0, 0, "answer  ");
    message->show();
    EXPECT_EQ(terminalRow(2).rfind("answer", 0), 0u);
}

} // namespace
