#include "config/configuration.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config_file_path.h"
#include "config/keyword_table.h"
#include "config/statement_handlers.h"
#include "core/trusted_file.h"

namespace {
// The keyword ends at white space or '#'; the argument is what follows it
// after white space, null when only a comment or nothing follows.
void obeyLine(const char* text, int line, bool& skipping, int& errors, FILE* err) {
    const char* p = skipBlank(text);
    if (*p == '\0' || *p == '#')
        return;
    const std::string keyword = takeWord(p);
    p = skipBlank(p);
    ConfigStatement s{keyword.c_str(), atLineEnd(p) ? nullptr : p, line, err, &skipping, &errors};
    StatementHandler handler = findKeyword(s.keyword);
    if (skipping && !(handler && isContextKeyword(s.keyword)))
        return;
    if (handler)
        handler(s);
    else
        addStartProcedure(s, keyword);
}

// Reads the next piece of a line into buffer (capacity bytes): up to and
// including a newline, at most capacity - 1 bytes, NUL-terminated. Returns
// the bytes taken from in; 0 at the end of the input.
long readPiece(FILE* in, char* buffer, int capacity) {
    long n = 0;
    int c;
    while (n < capacity - 1 && (c = getc(in)) != EOF) {
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    return n;
}

void reportMissingFile() {
    fprintf(stderr, "Can't read %s or %s\n", personalConfigurationFile().c_str(),
            globalConfigurationFile().c_str());
}
} // namespace

void readConfigurationStream(FILE* in, FILE* err) {
    char buffer[configLineCapacity];
    bool skipping = false;
    int errors = 0;
    long bytes = 0;
    for (int line = 0;; line++) {
        const long n = readPiece(in, buffer, sizeof buffer);
        if (n == 0)
            return;
        bytes += n;
        if (bytes > configSizeLimit) {
            fprintf(err, "more than %ld bytes, rest of the file skipped\r\n", configSizeLimit);
            return;
        }
        obeyLine(buffer, line, skipping, errors, err);
        if (errors >= configErrorLimit) {
            fputs("too many errors, rest of the file skipped\r\n", err);
            return;
        }
    }
}

int readConfiguration() {
    setenv("CURSES_VERSION", "NCURSES", 1);
    std::string path;
    if (!findConfigurationFile(path)) {
        reportMissingFile();
        return 1;
    }
    Refusal refusal;
    const int fd = openTrusted(path.c_str(), false, refusal);
    if (refusal != Refusal::none && refusal != Refusal::openFailed) {
        fprintf(stderr, "Can't read %s: %s\r\n", path.c_str(), refusalText(refusal, errno));
        return 1;
    }
    FILE* in = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!in) {
        if (fd >= 0)
            close(fd);
        fprintf(stderr, "Can't open %s\r\n", path.c_str());
        return 1;
    }
    readConfigurationStream(in, stderr);
    fclose(in);
    return 0;
}
