// The menu lines of the configuration file, checked and kept in file order
// for the menu bar to apply when it is built: each entry says what to add,
// change or remove. Menu and item numbers are kept as written; -1 stands for
// "not given" (the current configuration menu, or the end).
#pragma once

#include <string>
#include <vector>

struct MenuStatement {
    enum class Kind { addMenu, addItem, deleteMenu, deleteItem };
    Kind kind = Kind::addMenu;
    int menu = -1;          // menu number; -1: the end (addMenu), the current configuration menu (items), the last (deleteMenu)
    int position = -1;      // item number; -1: the end (addItem), the last (deleteItem)
    bool insert = false;    // '+': insert and move the later ones, else replace the one at that place
    bool separator = false; // addItem: a LINE item
    std::string title;      // menu title or item label, with its '~' hot letter
    std::string keyText;    // addItem: text shown at the item's right
    std::string procedure;  // addItem: the procedure the item runs
};

// Every menu statement read so far, in file order.
std::vector<MenuStatement>& menuStatements();
