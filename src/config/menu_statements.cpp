// menu, menuitem, deletemenu and deletemenuitem: checked here, recorded for
// the menu bar.
#include "config/menu_statements.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "config/statement_handlers.h"
#include "core/config_error.h"
#include "core/procedures.h"

std::vector<MenuStatement>& menuStatements() {
    static std::vector<MenuStatement> statements;
    return statements;
}

namespace {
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

// Records m, or reports the configuration error text when status is -1.
void finish(const ConfigStatement& s, int status, MenuStatement m) {
    if (status != 0) {
        reportConfigError(s);
        return;
    }
    menuStatements().push_back(std::move(m));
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
    finish(s, status, std::move(m));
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
    finish(s, status, std::move(m));
}

void deleteMenuStatement(const ConfigStatement& s) {
    const char* p = s.argument ? s.argument : "";
    MenuStatement m;
    m.kind = MenuStatement::Kind::deleteMenu;
    m.menu = optionalNumber(p);
    finish(s, checkLineEnd(p), std::move(m));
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
    finish(s, checkLineEnd(p), std::move(m));
}
