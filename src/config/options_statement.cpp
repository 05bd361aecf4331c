// options: command-line options given in the configuration file, parsed as
// the command line is parsed (its texts and exits included).
#include <cstdlib>
#include <string>
#include <vector>

#include "config/statement_handlers.h"
#include "config/command_line.h"
#include "core/settings.h"

namespace {
constexpr std::size_t maxOptionWords = 31;

// The white-space separated words of the argument up to a '#'.
std::vector<std::string> optionWords(const char* p) {
    std::vector<std::string> words;
    for (p = skipBlank(p); !atLineEnd(p); p = skipBlank(p))
        words.push_back(takeWord(p));
    return words;
}
} // namespace

void optionsStatement(const ConfigStatement& s) {
    if (!s.argument) {
        reportLine(s, "missing argument of args");
        return;
    }
    std::vector<std::string> words = optionWords(s.argument);
    if (words.size() > maxOptionWords) {
        reportLine(s, "more than %zu words after options", maxOptionWords);
        return;
    }
    std::string program = settings.programArgv && settings.programArgc > 0 ? settings.programArgv[0] : "zub";
    std::vector<char*> argv{program.data()};
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Parsing names the arguments it reads files from; the program's own
    // command line keeps that role.
    const int savedArgc = settings.programArgc;
    char** const savedArgv = settings.programArgv;
    const int savedNext = settings.nextFileArgument;
    const int savedKeyConfig = settings.keyConfigIndex;
    int status = parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), stdout, stderr);
    settings.programArgc = savedArgc;
    settings.programArgv = savedArgv;
    settings.nextFileArgument = savedNext;
    // -k counts its file among the program's arguments: from here it would
    // name one of the files to edit as the file to append bindings to.
    if (settings.keyConfigIndex != savedKeyConfig) {
        settings.keyConfigIndex = savedKeyConfig;
        reportLine(s, "-k works only on the command line");
    }
    if (status != continueStartup)
        exit(status);
}
