/*
 * Checks how the command line fills the global settings and which status it hands back to
 * start-up. parse() resets the settings, runs the parser on a copy of the arguments and returns
 * the status with what was printed on the two streams. A status of continueStartup means the
 * program goes on; 0 comes with a text on the output stream, and 1 with a message on the error
 * stream.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "core/settings.h"

namespace {

struct Parsed {
    int status;
    std::string out, err;
};

// The parser writes to the global settings and appends to the name lists, so without this reset a
// case would see the options of the one before it. A setting checked in these tests needs its
// start value here.
void resetSettings() {
    settings.alwaysTestSize = false;
    settings.forcedFileSize = 0;
    settings.diskBlockSizeGiven = -1;
    settings.diskBlockSize = 2048;
    settings.maxOpticalSize = 21474836480LL;
    settings.playKeysFile.clear();
    settings.startProcedureNames.clear();
    settings.pluginFileNames.clear();
    settings.blackAndWhite = false;
    settings.keyConfigIndex = 0;
    settings.nextFileArgument = 1;
}

// Takes over the stream: it is closed at the end, which also deletes the temporary file behind it.
std::string readAll(FILE* f) {
    std::string s;
    // The parser has left the position behind its last output, so reading has to start over from
    // the beginning.
    rewind(f);
    // An int holds EOF apart from the byte 0xff, which a char could not.
    int c;
    while ((c = fgetc(f)) != EOF)
        s += static_cast<char>(c);
    fclose(f);
    return s;
}

Parsed parse(std::vector<std::string> args) {
    resetSettings();
    // The strings and the pointer array are static, so pointers into them stay valid after the
    // return, until the next call replaces them.
    static std::vector<std::string> kept;
    kept = std::move(args);
    static std::vector<char*> argv;
    argv.clear();
    for (std::string& a : kept)
        argv.push_back(a.data());
    // Like the array main gets, this one ends with a null pointer that is not part of the count.
    argv.push_back(nullptr);
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    int status = parseCommandLine(static_cast<int>(kept.size()), argv.data(), out, err);
    return {status, readAll(out), readAll(err)};
}

// Searching backwards from position 0 can match only at the start, so this tests for a prefix.
bool isUsage(const Parsed& p) { return p.status == 0 && p.out.rfind("Usage: zub [Options] [Files]\n", 0) == 0; }

} // namespace

// Numbers follow the C prefixes: 0x200 is 512 and 010 is octal 8. nextFile is the index of the
// first file name, so an attached value moves it by one and a separate value by two: "-d 4096
// -V0x1000 a" uses up indices 1 to 3 and gives 4.
TEST(CommandLine, ValuesAttachedOrSeparateWithBaseDetection) {
    struct Case {
        std::vector<std::string> args;
        int blockSize;
        long long forced;
        long long maxOptical;
        int nextFile;
    } cases[] = {
        {{"zub", "-b512", "f"}, 512, 0, 21474836480LL, 2},
        {{"zub", "-b", "0x200", "f"}, 512, 0, 21474836480LL, 3},
        {{"zub", "-b", "010", "f"}, 8, 0, 21474836480LL, 3},
        {{"zub", "-d", "4096", "-V0x1000", "a", "b"}, 2048, 4096, 4096, 4},
        {{"zub", "-d0x3fffffffffffffff", "f"}, 2048, 0x3fffffffffffffffLL, 21474836480LL, 2},
        {{"zub", "-w", "-B", "-C", "f"}, 2048, 0, 21474836480LL, 4},
        {{"zub"}, 2048, 0, 21474836480LL, 1},
    };
    for (const Case& c : cases) {
        // Labels the case with its first option; for the lone program name 1 % 1 is 0, which stays
        // inside the list.
        SCOPED_TRACE(c.args[1 % c.args.size()]);
        Parsed p = parse(c.args);
        EXPECT_EQ(p.status, continueStartup) << p.out << p.err;
        EXPECT_EQ(settings.diskBlockSize, c.blockSize);
        EXPECT_EQ(settings.forcedFileSize, c.forced);
        EXPECT_EQ(settings.maxOpticalSize, c.maxOptical);
        EXPECT_EQ(settings.nextFileArgument, c.nextFile);
    }
}

// Repeated -e options add up in the order given, whether the name is attached or separate.
TEST(CommandLine, FlagsAndListsAreRecorded) {
    Parsed p = parse({"zub", "-w", "-B", "-e", "nop", "-equit", "-p", "x.so", "-s", "keys.zubk", "f"});
    ASSERT_EQ(p.status, continueStartup);
    EXPECT_TRUE(settings.alwaysTestSize);
    EXPECT_TRUE(settings.blackAndWhite);
    EXPECT_EQ(settings.startProcedureNames, (std::vector<std::string>{"nop", "quit"}));
    EXPECT_EQ(settings.pluginFileNames, (std::vector<std::string>{"x.so"}));
    EXPECT_EQ(settings.playKeysFile, "keys.zubk");
    // The -f option is passed on through the environment and not through settings, so it has to be
    // removed by hand afterwards.
    parse({"zub", "-f", "/some/zubrc"});
    EXPECT_STREQ(getenv("ZUBRC"), "/some/zubrc");
    unsetenv("ZUBRC");
}

// A separate word that is no number gives the usage screen, while the same text attached, as in
// -bx, gives the message about the value. The file size limit is 2^62 - 1: 4611686018427387904 is
// one too many, and the twenty-digit number, too large for 64 bits, gets the same message.
TEST(CommandLine, BadValuesGiveTheirMessagesAndStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err; // expected error text, or null for the usage screen
    } cases[] = {
        {{"zub", "-b", "0", "f"}, 1, "Blocksize should be greater then 0\n"},
        {{"zub", "-bx", "f"}, 1, "Blocksize should be greater then 0\n"},
        {{"zub", "-b", "99999999999", "f"}, 1, "Blocksize should be at most 1073741824\n"},
        {{"zub", "-d", "4611686018427387904", "f"}, 1, "Filesize should be at most 4611686018427387903\n"},
        {{"zub", "-d", "99999999999999999999", "f"}, 1, "Filesize should be at most 4611686018427387903\n"},
        {{"zub", "-V", "-1", "f"}, 1, "No valid MAXCDSIZE after -V. Default value: 21474836480\n"},
        {{"zub", "-V"}, 1, "No valid MAXCDSIZE after -V. Default value: 21474836480\n"},
        {{"zub", "-V-5", "f"}, 1, "No valid MAXCDSIZE after -V. Default value: 21474836480\n"},
        {{"zub", "-b", "x", "f"}, 0, nullptr},
        {{"zub", "-b"}, 0, nullptr},
        {{"zub", "-d", "-5", "f"}, 0, nullptr},
        {{"zub", "-e"}, 0, nullptr},
        {{"zub", "-h"}, 0, nullptr},
        {{"zub", "-"}, 0, nullptr},
        {{"zub", "-q", "f"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        Parsed p = parse(c.args);
        EXPECT_EQ(p.status, c.status);
        if (c.err)
            EXPECT_EQ(p.err, c.err);
        else
            EXPECT_TRUE(isUsage(p)) << p.out;
    }
}

// The path comes from ZUBRC at the time of the call. The slash that ends the expected text
// requires the next line to begin with an absolute path.
TEST(CommandLine, UsageEndsWithConfigurationAndLibraryLines) {
    setenv("ZUBRC", "/etc/zub-test-rc", 1);
    Parsed p = parse({"zub", "-h"});
    unsetenv("ZUBRC");
    EXPECT_NE(p.out.find("Press F1 in the program or read zub.1 for more information.\n"
                         "Current configuration file: /etc/zub-test-rc\n/"),
              std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("libc"), std::string::npos);
}

TEST(CommandLine, VersionAndBuildTextsExitZero) {
    Parsed v = parse({"zub", "-v"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("zub - Binary editor\n\nVersion ", 0), 0u) << v.out;
    Parsed c = parse({"zub", "-c"});
    EXPECT_EQ(c.status, 0);
    EXPECT_NE(c.out.find("Compiler flags: "), std::string::npos);
}

// The mode is chosen by a program name that ends in zubkeyconfig or by -k, and keyConfigIndex is
// then the index of the first argument left to it. With -k as argument 2 that is 3, and no file
// argument is recorded. One more letter after the name turns the mode off.
TEST(CommandLine, KeyConfigurationMode) {
    Parsed byName = parse({"/usr/bin/zubkeyconfig", "-h", "file"});
    EXPECT_EQ(byName.status, continueStartup) << "no option is parsed in key-configuration mode";
    EXPECT_EQ(settings.keyConfigIndex, 1);
    Parsed notAtEnd = parse({"/usr/bin/zubkeyconfigx", "f"});
    EXPECT_EQ(settings.keyConfigIndex, 0);
    Parsed byOption = parse({"zub", "-B", "-k", "bindings", "more"});
    EXPECT_EQ(byOption.status, continueStartup);
    EXPECT_EQ(settings.keyConfigIndex, 3);
    EXPECT_EQ(settings.nextFileArgument, 0);
}
