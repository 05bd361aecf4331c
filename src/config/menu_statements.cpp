// menu, menuitem, deletemenu and deletemenuitem: checked here and applied to
// the menu table at once, so that later lines see what earlier ones made.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "config/statement_handlers.h"
#include "core/config_error.h"
#include "core/procedures.h"
#include "menus/table/menu_table.h"

namespace {

// One menu line as read: what to add, change or remove. Menu and item
// numbers are kept as written; -1 stands for "not given" (the current
// configuration menu, or the end).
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

constexpr const char* menuItemUsage =
    "nothing after %s\n"
    "menuitem [menunum] [A-Za-z]*~[a-zA-Z][a-zA-Z]* [menupos]=procedure\n"
    "or menuitem [menunum] LINE [menupos]";

// An optional number at p (after white space); -1 when there is none.
int optionalNumber(const char*& p) {
    p = skipBlank(p);
    long n;
    if (!takeNumber(p, n))
        return -1;
    return n < 0 || n > 1000000 ? 1000000 : static_cast<int>(n);
}

// The text in double quotes at p (p moved past the closing quote). Returns
// 0, or -1 with the configuration error text set.
int takeQuoted(const char*& p, std::string& out) {
    if (*p != '"') {
        configErrorf("menu string %s should be surrounded by \"\"", valueAt(p).c_str());
        return -1;
    }
    const char* close = strchr(p + 1, '"');
    if (!close) {
        configErrorf("missing last \" in %s", valueAt(p).c_str());
        return -1;
    }
    out.assign(p + 1, close);
    p = close + 1;
    return 0;
}

// A title or label must mark its hot letter with '~'.
int checkHotLetter(const std::string& title) {
    size_t tilde = title.find('~');
    if (tilde == std::string::npos) {
        configErrorf("one character in '%s' should be prefixed with '~'", title.c_str());
        return -1;
    }
    if (tilde + 1 >= title.size()) {
        configErrorf("one character after '~' in '%s'", title.c_str());
        return -1;
    }
    return 0;
}

int takeTitle(const char*& p, std::string& out) {
    p = skipBlank(p);
    if (takeQuoted(p, out) != 0)
        return -1;
    return checkHotLetter(out);
}

bool takePlus(const char*& p) {
    p = skipBlank(p);
    if (*p != '+')
        return false;
    p++;
    return true;
}

int checkLineEnd(const char* p) {
    if (atLineEnd(p))
        return 0;
    configErrorf("extra characters %s", valueAt(skipBlank(p)).c_str());
    return -1;
}

bool takeLineWord(const char*& p) {
    const char* q = skipBlank(p);
    if (strncasecmp(q, "LINE", 4) != 0 || (q[4] && !isspace(static_cast<unsigned char>(q[4])) && q[4] != '#'))
        return false;
    p = q + 4;
    return true;
}

// The rest of a labelled item: ["KEYTEXT"] [POSITION] [+] = procedure.
int readLabelledItem(const char* p, MenuStatement& m) {
    if (takeTitle(p, m.title) != 0)
        return -1;
    p = skipBlank(p);
    if (*p == '"' && takeQuoted(p, m.keyText) != 0)
        return -1;
    m.position = optionalNumber(p);
    m.insert = takePlus(p);
    p = skipBlank(p);
    if (*p == '=') {
        p = skipBlank(p + 1);
        m.procedure = takeWord(p);
    }
    if (m.procedure.empty() || !findProcedureEntry(m.procedure.c_str())) {
        configErrorf(menuItemUsage, m.title.c_str());
        return -1;
    }
    if (!atLineEnd(p)) {
        configErrorf("characters after %s", m.procedure.c_str());
        return -1;
    }
    return 0;
}

// Why the table refused m: the text for the configuration error.
void explainRefusal(const MenuStatement& m) {
    using K = MenuStatement::Kind;
    const MenuTable& t = menuTable();
    const int slot = m.menu < 0 && m.kind != K::addMenu ? t.configMenu : m.menu;
    if (slot >= maxMenus)
        configErrorf("menu %d: menus are numbered 0 to %d", slot, maxMenus - 1);
    else if (m.kind == K::addMenu)
        configErrorf("menu %d: there are %d menus already", slot, maxMenus);
    else if (m.kind == K::addItem)
        configErrorf("menu %d: a menu holds at most %d items", slot, maxMenuItems);
    else if (m.kind == K::deleteMenu && m.menu < 0)
        configErrorf("no menu to delete");
    else if (m.kind == K::deleteMenu)
        configErrorf("no menu %d to delete", m.menu);
    else if (!t.menu(slot))
        configErrorf("no menu %d to delete items from", slot);
    else if (m.position < 0)
        configErrorf("menu %d has no items to delete", slot);
    else
        configErrorf("no item %d in menu %d", m.position, slot);
}

int apply(const MenuStatement& m) {
    using K = MenuStatement::Kind;
    switch (m.kind) {
    case K::addMenu:
        return addMenu(m.title.c_str(), m.menu, m.insert);
    case K::addItem: {
        if (m.separator)
            return addMenuItem(m.menu, nullptr, m.position, nullptr, m.insert, nullptr);
        const ProcedureEntry* entry = findProcedureEntry(m.procedure.c_str());
        return addMenuItem(m.menu, m.title.c_str(), m.position, entry->proc, m.insert,
                           m.keyText.c_str(), entry->name);
    }
    case K::deleteMenu:
        return deleteMenu(m.menu);
    case K::deleteItem:
        return deleteMenuItem(m.menu, m.position);
    }
    return -1;
}

// Applies m, or reports the configuration error text when status is -1 or
// the table refuses m.
void finish(const ConfigStatement& s, int status, const MenuStatement& m) {
    if (status == 0 && apply(m) != 0) {
        explainRefusal(m);
        status = -1;
    }
    if (status != 0)
        reportConfigError(s);
}
} // namespace

void menuStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportLine(s, "missing argument of menu");
        return;
    }
    clearConfigError();
    const char* p = s.argument;
    MenuStatement m;
    m.kind = MenuStatement::Kind::addMenu;
    m.menu = optionalNumber(p);
    int status = takeTitle(p, m.title);
    if (status == 0) {
        m.insert = takePlus(p);
        status = checkLineEnd(p);
    }
    finish(s, status, m);
}

void menuItemStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportLine(s, "missing argument of menuitem");
        return;
    }
    clearConfigError();
    const char* p = s.argument;
    MenuStatement m;
    m.kind = MenuStatement::Kind::addItem;
    m.menu = optionalNumber(p);
    int status;
    if (takeLineWord(p)) {
        m.separator = true;
        m.position = optionalNumber(p);
        m.insert = takePlus(p);
        status = checkLineEnd(p);
    } else {
        status = readLabelledItem(p, m);
    }
    finish(s, status, m);
}

void deleteMenuStatement(const ConfigStatement& s) {
    const char* p = s.argument ? s.argument : "";
    MenuStatement m;
    m.kind = MenuStatement::Kind::deleteMenu;
    m.menu = optionalNumber(p);
    finish(s, checkLineEnd(p), m);
}

void deleteMenuItemStatement(const ConfigStatement& s) {
    const char* p = s.argument ? s.argument : "";
    MenuStatement m;
    m.kind = MenuStatement::Kind::deleteItem;
    int first = optionalNumber(p);
    int second = optionalNumber(p);
    if (second >= 0) {
        m.menu = first;
        m.position = second;
    } else {
        m.position = first;
    }
    finish(s, checkLineEnd(p), m);
}
