// The command line: options first, then file or device names. Parsing fills
// the settings of core/settings.h.
#pragma once

#include <cstdio>

// Sentinel result of parseCommandLine: go on starting the program.
inline constexpr int continueStartup = -1;

// Parses the options of argv, printing the usage, version or build texts and
// the option errors on out and err. Returns continueStartup, or the status the
// program must exit with (0 after a text, 1 after a bad -b, -d or -V value).
int parseCommandLine(int argc, char** argv, FILE* out, FILE* err);

void printUsage(FILE* out);
void printVersion(FILE* out, const char* programName);
void printBuildInformation(FILE* out);
