#include "config/configuration.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config_file_path.h"
#include "config/keyword_table.h"
#include "config/statement_handlers.h"

namespace {
// The keyword ends at white space or '#'; the argument is what follows it
// after white space, null when only a comment or nothing follows.
void obeyLine(const char* text, int line, bool& skipping, FILE* err) {
    const char* p = skipBlank(text);
    if (*p == '\0' || *p == '#')
        return;
    const std::string keyword = takeWord(p);
    p = skipBlank(p);
    ConfigStatement s{keyword.c_str(), atLineEnd(p) ? nullptr : p, line, err, &skipping};
    StatementHandler handler = findKeyword(s.keyword);
    if (skipping && !(handler && isContextKeyword(s.keyword)))
        return;
    if (handler)
        handler(s);
    else
        addStartProcedure(s, keyword);
}

void reportMissingFile() {
    fprintf(stderr, "Can't read %s or %s\n", personalConfigurationFile().c_str(),
            globalConfigurationFile().c_str());
}
} // namespace

void readConfigurationStream(FILE* in, FILE* err) {
    char buffer[configLineCapacity];
    bool skipping = false;
    for (int line = 0; fgets(buffer, sizeof buffer, in); line++)
        obeyLine(buffer, line, skipping, err);
}

int readConfiguration() {
    setenv("CURSES_VERSION", "NCURSES", 1);
    std::string path;
    if (!findConfigurationFile(path)) {
        reportMissingFile();
        return 1;
    }
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) {
        fprintf(stderr, "Can't open %s\r\n", path.c_str());
        return 1;
    }
    readConfigurationStream(in, stderr);
    fclose(in);
    return 0;
}
