/*
 * Checks the table behind the menu bar: which menu sits in which slot, which identifier opens it
 * and which keys are bound to that. A menu's key leads to one of the show procedures; its number
 * is the identifier, and showSlot gives the slot that the identifier opens now. Slots shift when
 * menus are inserted or deleted, while key bindings stay as they are, so the identifiers have to
 * follow their menus. The table and the binding tree are shared by the whole program, so the
 * fixture clears both before and after each test.
 */
#include "menus/table/menu_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/keys.h"
#include "harness/stand_in_procedures.h"

namespace {

// Show procedure k is the stand-in 100 + k.
ProcedurePtr showProcedure(int k) { return standInProcedure(100 + static_cast<size_t>(k)); }

// The procedure that a whole key sequence leads to, looked up in the shared binding tree.
ProcedurePtr boundTo(std::vector<unsigned char> keys) {
    return boundProcedure(bindingTree().find(keys.data(), static_cast<int>(keys.size())));
}

// The titles of the slots, "" for an empty one.
std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (int s = 0; s < menuTable().menuCount; s++)
        out.push_back(menuTable().menu(s) ? menuTable().menu(s)->title : "");
    return out;
}

// The slot each identifier in use opens.
std::vector<int> identifiers() {
    // Only the first showCount entries are in use; an entry of -1 is an identifier whose menu was
    // deleted.
    const MenuTable& t = menuTable();
    return std::vector<int>(t.showSlot.begin(), t.showSlot.begin() + t.showCount);
}

class MenuTableTest : public testing::Test {
  protected:
    void SetUp() override {
        // Only these three names have a procedure; items of the default menus that name another
        // one are built without a pointer.
        installStandInProcedures({"dosave", "emptyfile", "quit"});
        MenuProcedures procs;
        for (int k = 0; k < maxMenus; k++)
            procs.show[static_cast<size_t>(k)] = showProcedure(k);
        installMenuProcedures(procs);
        bindingTree().clear();
        clearMenuTable();
    }
    void TearDown() override {
        bindingTree().clear();
        clearMenuTable();
        installMenuProcedures({});
    }
};

TEST_F(MenuTableTest, DefaultBarHasNineMenusOpenedByTheirAltKeys) {
    buildDefaultMenus();
    EXPECT_EQ(titles(), (std::vector<std::string>{"File", "Edit", "Move", "Shift", "Mark", "Data",
                                                  "Type", "Window", "Tools"}));
    EXPECT_EQ(identifiers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(menuTable().configMenu, 8);
    // The hot letter of each slot in order. It need not be the first of the title: Shift has i,
    // Mark has k and Type has y.
    const char letters[] = "femikdywt";
    for (int k = 0; k < 9; k++) {
        SCOPED_TRACE(k);
        const unsigned char c = static_cast<unsigned char>(letters[k]);
        EXPECT_EQ(menuTable().menu(k)->hotkey, letters[k]);
        EXPECT_EQ(boundTo({keyEscape, c}), showProcedure(k));
        // Each key is bound a second time behind keyMenuContext, to the same procedure.
        EXPECT_EQ(boundTo({keyMenuContext, keyEscape, c}), showProcedure(k));
    }
    const Menu& file = *menuTable().menu(0);
    ASSERT_EQ(file.items.size(), 14u);
    EXPECT_EQ(file.items[6].label, "Save");
    EXPECT_EQ(file.items[6].keytext, "F2");
    EXPECT_EQ(file.items[6].proc, standInProcedure(0));  // dosave
    EXPECT_TRUE(file.items[3].separator());
    // "Modified?" is the widest label: 9; "Refresh" with "C-l": 7 + 2 + 3.
    EXPECT_EQ(file.width, 12);
    // An item whose procedure the table does not hold keeps its name.
    EXPECT_EQ(file.items[2].proc, nullptr);
    EXPECT_STREQ(file.items[2].procname, "selectdisk");
    const Menu& move = *menuTable().menu(2);
    EXPECT_EQ(move.items[13].label, "Middle Pg");
    EXPECT_EQ(move.items[13].hotkey, ' ');
}

// Renaming keeps the items and the identifier, and binds the new letter
// without unbinding the old one.
TEST_F(MenuTableTest, RenamedMenuKeepsItemsAndIdentifier) {
    buildDefaultMenus();
    // Slot 0 is in use and insert is false, so this renames File and does not add a menu.
    ASSERT_EQ(addMenu("~Mine", 0, false), 0);
    EXPECT_EQ(menuTable().menu(0)->title, "Mine");
    EXPECT_EQ(menuTable().menu(0)->items.size(), 14u);
    EXPECT_EQ(identifiers()[0], 0);
    EXPECT_EQ(boundTo({keyEscape, 'm'}), showProcedure(0));
    EXPECT_EQ(boundTo({keyEscape, 'f'}), showProcedure(0));
    // configMenu follows the menu last worked on: it was 8 after the default bar was built.
    EXPECT_EQ(menuTable().configMenu, 0);
}

// An item for a missing menu makes "menu<N>" there, the slots between left
// empty; inserting a menu moves the later ones and their identifiers.
TEST_F(MenuTableTest, ItemsMakeMenusAndInsertedMenusMoveTheRest) {
    buildDefaultMenus();
    // Slots 0 to 8 are taken, so a menu in slot 12 leaves 9 to 11 empty and raises menuCount to
    // 13.
    ASSERT_EQ(addMenuItem(12, "~Foo", -1, nullptr, false, nullptr), 0);
    EXPECT_EQ(menuTable().menuCount, 13);
    EXPECT_EQ(menuTable().menu(12)->title, "menu12");
    EXPECT_EQ(menuTable().menu(12)->hotkey, '1');
    EXPECT_EQ(menuTable().menu(10), nullptr);
    EXPECT_EQ(identifiers().back(), 12);
    // Identifiers are given out in order of making, not by slot: the tenth menu gets 9 although it
    // sits in slot 12.
    EXPECT_EQ(boundTo({keyEscape, '1'}), showProcedure(9));

    ASSERT_EQ(addMenu("~Zap", 1, true), 0);
    EXPECT_EQ(titles()[1], "Zap");
    EXPECT_EQ(titles()[2], "Edit");
    // Identifiers that opened slot 1 or later now open one slot further: 1 opens 2, and 9 opens 13
    // where it opened 12. Identifier 0 stays, and the new menu gets 10, which opens slot 1.
    EXPECT_EQ(identifiers(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 13, 1}));
    EXPECT_EQ(slotOfShowIdentifier(10), 1);
    EXPECT_EQ(boundTo({keyEscape, 'z'}), showProcedure(10));
}

// Deleting frees the menu's identifier (its key then opens nothing), later
// identifiers follow their menus and trailing free ones are given up.
TEST_F(MenuTableTest, DeletedMenusFreeTheirIdentifiers) {
    buildDefaultMenus();
    ASSERT_EQ(deleteMenu(1), 0);
    EXPECT_EQ(titles()[1], "Move");
    // Identifier 1 cannot be given up, as later ones are still in use, so it is kept as free.
    // Identifier 2 then opens slot 1 and 8 opens slot 7.
    EXPECT_EQ(slotOfShowIdentifier(1), -1);
    EXPECT_EQ(slotOfShowIdentifier(2), 1);
    EXPECT_EQ(slotOfShowIdentifier(8), 7);
    ASSERT_EQ(deleteMenu(-1), 0);  // Tools, the last
    // Tools had identifier 8, the last of nine, so the count can shrink to 8.
    EXPECT_EQ(menuTable().showCount, 8);
    // A new menu takes the free identifier 1.
    ASSERT_EQ(addMenu("~New", -1, false), 0);
    // Seven menus were left in slots 0 to 6, so the new one is appended in slot 7.
    EXPECT_EQ(slotOfShowIdentifier(1), 7);
    EXPECT_EQ(deleteMenu(30), -1);
    // The new menu has no items yet, so there is nothing to delete at 0.
    EXPECT_EQ(deleteMenuItem(7, 0), -1);
    EXPECT_EQ(deleteMenuItem(0, 99), -1);
    EXPECT_EQ(addMenu("~Late", 30, false), -1);
    EXPECT_EQ(addMenuItem(0, "~A", maxMenuItems, nullptr, false, nullptr), -1);
}

TEST_F(MenuTableTest, FullTableRefusesInsertsAndGivesNoIdentifierPastThirty) {
    // Slot -1 appends, so this fills the table to its last slot.
    for (int i = 0; i < maxMenus; i++)
        ASSERT_EQ(addMenu("~m", -1, false), 0);
    EXPECT_EQ(menuTable().showCount, maxMenus);
    EXPECT_EQ(addMenu("~x", 3, true), -1);
    EXPECT_EQ(addMenu("~x", -1, false), -1);
    // Renaming needs no free slot and still works when the table is full.
    ASSERT_EQ(addMenu("~Renamed", 29, false), 0);
    EXPECT_EQ(titles()[29], "Renamed");
}

TEST_F(MenuTableTest, HighlightSkipsSeparatorsAndStopsAtTheEnds) {
    Menu m;
    // A null label stands for a separator, which gives the items a, two separators, b and a last
    // separator at positions 0 to 4.
    for (const char* label : std::initializer_list<const char*>{"~a", nullptr, nullptr, "~b", nullptr}) {
        MenuItem item;
        if (label) {
            ASSERT_TRUE(splitHotLetter(label, item.label, item.hotpos));
            item.hotkey = item.label[0];
        }
        m.items.push_back(item);
    }
    // Steps from 0 over both separators to 3.
    EXPECT_TRUE(moveHighlight(m, 1));
    EXPECT_EQ(m.current, 3);
    // Only the separator at 4 follows, so the highlight stays on 3 and the call returns false.
    EXPECT_FALSE(moveHighlight(m, 1));
    EXPECT_EQ(m.current, 3);
    EXPECT_TRUE(moveHighlight(m, -1));
    EXPECT_EQ(m.current, 0);
    EXPECT_FALSE(moveHighlight(m, -1));
    EXPECT_EQ(firstRealItem(m), 0);
    EXPECT_EQ(lastRealItem(m), 3);
}

TEST_F(MenuTableTest, StatusTextKeepsIndicatorsByColumn) {
    EXPECT_EQ(putBarStatus("ab", 2, barStatusAppend), 0);
    // Appending returns the column where the text landed, here 2, behind "ab". A caller keeps it
    // to change its indicator later.
    EXPECT_EQ(putBarStatus("*", 1, barStatusAppend), 2);
    // Writing at a known column replaces the "*" in place; the blank is kept as part of the text.
    EXPECT_EQ(putBarStatus(" ", 1, 2), 2);
    EXPECT_EQ(barStatus(), "ab ");
    // Column 5 lies past the 3 characters held, so columns 3 and 4 are filled with blanks.
    EXPECT_EQ(putBarStatus("x", 1, 5), 5);
    EXPECT_EQ(barStatus(), "ab   x");
}

}  // namespace
