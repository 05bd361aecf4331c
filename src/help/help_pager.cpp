/*
 * Hands a help text to an external pager through a temporary file. The settings are read from the
 * environment once, and the pager string is split into an argument list with the file name last.
 * showWithPager writes and closes the file, has the help host run the command and wait, then
 * removes the file. Its result tells the caller whether the built-in viewer must take over.
 */
#include "help/help_pager.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/temp_files.h"
#include "help/help_host.h"

namespace {

constexpr long defaultLinesUsePager = 250;

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        // write may take only part of the data or be interrupted by a signal, so the loop goes on
        // from the bytes already written.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The text as the pager gets it: every line ending in CR LF.
std::string pagerText(const HelpText& text) {
    std::string out;
    for (const std::string& line : text.lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace

long linesUsePager(const char* text) {
    if (!text || !*text)
        return defaultLinesUsePager;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would be mistaken for
    // one from this call.
    errno = 0;
    const long value = std::strtol(text, &end, 0);
    // The whole text must be a number: "0x10" gives 16 and "010" gives 8, while "12k" falls back
    // to 250.
    if (end == text || *end != '\0' || errno == ERANGE)
        return defaultLinesUsePager;
    return value;
}

const PagerSettings& pagerSettings() {
    // The static is filled on the first call; later changes to the environment have no effect.
    static const PagerSettings settings = [] {
        PagerSettings s;
        // A PAGER of blanks names no program: as if it were not set.
        if (const char* p = std::getenv("PAGER"); p && !pagerCommand(p, "").empty())
            s.pager = p;
        s.linesUsePager = linesUsePager(std::getenv("LINES_USE_PAGER"));
        return s;
    }();
    return settings;
}

// For example "less  -R" with file F gives less, -R, F; runs of blanks add no empty arguments.
std::vector<std::string> pagerCommand(const std::string& pager, const std::string& file) {
    std::vector<std::string> argv;
    std::size_t i = 0;
    while (i < pager.size()) {
        while (i < pager.size() && (pager[i] == ' ' || pager[i] == '\t'))
            ++i;
        std::size_t end = i;
        while (end < pager.size() && pager[end] != ' ' && pager[end] != '\t')
            ++end;
        if (end > i)
            argv.push_back(pager.substr(i, end - i));
        i = end;
    }
    // The file is added only after a program word, since it would otherwise become argv[0] and be
    // run itself.
    if (!argv.empty())
        argv.push_back(file);
    return argv;
}

int showWithPager(const HelpText& text, const std::string& pager) {
    char name[4096];
    int fd = -1;
    if (makeTempName(name, sizeof name, "zubhelp-XXXXXX", &fd) < 0) {
        helpHost().message("Failed to create to create temporary file");
        return -1;
    }
    const bool written = writeAll(fd, pagerText(text));
    // close comes first in the test so that the descriptor is released even after a failed write;
    // its own failure counts too, since it can report data that was not stored.
    if (close(fd) != 0 || !written) {
        unlink(name);
        helpHost().message("Failed to create to create temporary file");
        return -1;
    }
    const std::vector<std::string> argv = pagerCommand(pager, name);
    const int status = argv.empty() ? -1 : helpHost().runPager(argv);
    // Removed before the status is looked at, so the file goes away on success and failure alike;
    // runPager has waited for the pager by then.
    unlink(name);
    if (status == 0)
        return 0;
    char report[4096 + 256];
    // snprintf cuts the message to the buffer when PAGER is very long.
    std::snprintf(report, sizeof report, "%s %s failed, switched to internal pager", pager.c_str(), name);
    helpHost().message(report);
    return 1;
}
