/*
 * Turns the leading dash arguments into fields of the global settings and leaves there the index
 * where the file names start. parseCommandLine walks argv and hands each option except -k to
 * parseOption, which fetches a value through optionValue and passes numbers to a setter that
 * checks them. The first result other than continueStartup ends the walk, so options already read
 * stay in force and later ones are not looked at. The print functions write to the stream they are
 * given and leave exiting to the caller.
 */
#include "config/command_line.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config_file_path.h"
#include "config/build_info.h"
#include "core/paths.h"
#include "core/settings.h"

namespace {

const char sourceNumber[] = "1";
// Larger blocks would overflow the store's 32-bit block arithmetic.
constexpr long long maxBlockSize = 1LL << 30;
// Offsets up to twice the largest forced size still fit in 64 bits, so that
// an offset plus a screen, a block or another offset never overflows.
constexpr long long maxForcedFileSize = LLONG_MAX / 2;

// Used as a printf format with exactly one argument, the global configuration path. Another
// percent sign added to this text must be doubled.
const char usageText[] =
    "Usage: zub [Options] [Files]\n"
    "\n"
    "Options (applied to all files)\n"
    "-w: Always test filesize\n"
    "-d SIZE: Set filesize to SIZE (dangerous!!)\n"
    "-b BLOCKSIZE: disk read/write blocksize\n"
    "-V SIZE: set maximal DVD/CDROM size\n"
    "-v: Version information\n"
    "-c: Source and compile info\n"
    "-h: This screen\n"
    "-s FILE: play recorded keystrokes file FILE\n"
    "-e procedure: execute procedure at startup\n"
    "-f zubrc: Use configuration file zubrc, instead of env ZUBRC\n"
    "   or $LOCALAPPDATA/zubrc or ~/.config/zub/zubrc or %s\n"
    "-k file: Configure key bindings for current terminal. Append to file.\n"
    "-R: read only: refuse every change and save (togglereadonly lifts it)\n"
    "-B: black-white\n"
    "-C: color\n"
    "Files:\n"
    "At the command line you can specify files:\n"
    "  UNIX like: separated with / case sensitive wildcards (*,?,[..],etc)\n"
    "  Devices: /dev/sda /dev/nvme0n1p2 /dev/loop0 /dev/disk/by-label/X (rawdisk edit)\n"
    "Inside zub: separated with / case sensitive wildcards\n"
    "\n"
    "Press F1 in the program or read zub.1 for more information.\n";

// The path of the C library this process runs on.
std::string runtimeLibraryPath() {
    Dl_info info;
    // gnu_get_libc_version: a C library function no sanitizer runtime intercepts.
    if (dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info) && info.dli_fname)
        return info.dli_fname;
    // A statically linked zub carries its C library inside the program.
    std::string self = runningProgramPath();
    return self.empty() ? "unknown C library" : self;
}

bool endsWithKeyconfig(const char* name) {
    const char* hit = strstr(name, "keyconfig");
    return hit && strcmp(hit, "keyconfig") == 0;
}

// Also answers an unknown option or a missing value, so those exit with status 0 as -h does.
int usageExit(FILE* out) {
    printUsage(out);
    return 0;
}

// The value of option argv[i]: attached to the letter, or the next argument
// (which then must begin with a digit when needDigit). Null when missing.
const char* optionValue(int argc, char** argv, int& i, bool needDigit) {
    // For -b4096 the value is returned from inside the same argument and i stays put. For -b 4096
    // the last line moves i onto 4096, so the caller's loop goes on behind it. The digit test
    // covers only a separate value, and a null result leaves i unchanged.
    if (argv[i][2])
        return argv[i] + 2;
    if (i + 1 >= argc)
        return nullptr;
    const char* v = argv[i + 1];
    if (needDigit && !isdigit(static_cast<unsigned char>(v[0])))
        return nullptr;
    return argv[++i];
}

int setBlockSize(const char* v, FILE* err) {
    // Base 0 accepts 512, 0x200 and 01000 alike. Text without a number gives 0 and a number too
    // large gives LLONG_MAX, so both fail the range tests below.
    long long n = strtoll(v, nullptr, 0);
    if (n < 1) {
        fprintf(err, "Blocksize should be greater then 0\n");
        return 1;
    }
    if (n > maxBlockSize) {
        fprintf(err, "Blocksize should be at most %lld\n", maxBlockSize);
        return 1;
    }
    // The narrowing loses nothing, since n is at most 2^30 here.
    settings.diskBlockSizeGiven = settings.diskBlockSize = static_cast<int>(n);
    return continueStartup;
}

int setForcedFileSize(const char* v, FILE* err) {
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good size.
    errno = 0;
    long long n = strtoll(v, nullptr, 0);
    if (errno == ERANGE || n > maxForcedFileSize) {
        fprintf(err, "Filesize should be at most %lld\n", maxForcedFileSize);
        return 1;
    }
    settings.forcedFileSize = n;
    return continueStartup;
}

int setMaxOpticalSize(const char* v, FILE* err) {
    // A missing value arrives as null and becomes -1, sharing the error below. Unlike -b and -d, a
    // bare -V therefore exits with status 1 instead of showing the usage; 0 is accepted.
    long long n = v ? strtoll(v, nullptr, 0) : -1;
    if (n < 0) {
        fprintf(err, "No valid MAXCDSIZE after -V. Default value: %lld\n", static_cast<long long>(settings.maxOpticalSize));
        return 1;
    }
    settings.maxOpticalSize = n;
    return continueStartup;
}

// Handles option argv[i] (advancing i past a separate value). Returns
// continueStartup or an exit status.
int parseOption(int argc, char** argv, int& i, FILE* out, FILE* err) {
    const char letter = argv[i][1];
    switch (letter) {
    case 'w':
        settings.alwaysTestSize = true;
        return continueStartup;
    case 'R':
        settings.readOnly = true;
        return continueStartup;
    case 'B':
    case 'C':
        // One field serves both letters, so the last of -B and -C on the line wins.
        settings.blackAndWhite = letter == 'B';
        return continueStartup;
    case 'v':
        printVersion(out, argv[0]);
        return 0;
    case 'c':
        printBuildInformation(out);
        return 0;
    case 'd': {
        const char* v = optionValue(argc, argv, i, true);
        return v ? setForcedFileSize(v, err) : usageExit(out);
    }
    case 'b': {
        const char* v = optionValue(argc, argv, i, true);
        return v ? setBlockSize(v, err) : usageExit(out);
    }
    case 'V':
        return setMaxOpticalSize(optionValue(argc, argv, i, true), err);
    case 's':
    case 'e':
    case 'f':
    case 'p': {
        // These values need no digit, so the next argument is taken even when it begins with a
        // dash: -s -R plays a file named -R. -e and -p may be repeated, each adding a name. -f
        // acts through the environment, which findConfigurationFile reads, so it must precede -h
        // for the usage to show its file.
        const char* v = optionValue(argc, argv, i, false);
        if (!v)
            return usageExit(out);
        if (letter == 's')
            settings.playKeysFile = v;
        else if (letter == 'e')
            settings.startProcedureNames.push_back(v);
        else if (letter == 'p')
            settings.pluginFileNames.push_back(v);
        else
            setenv("ZUBRC", v, 1);
        return continueStartup;
    }
    default:
        return usageExit(out);
    }
}

} // namespace

void printUsage(FILE* out) {
    fprintf(out, usageText, globalConfigurationFile().c_str());
    std::string config;
    if (findConfigurationFile(config))
        fprintf(out, "Current configuration file: %s", config.c_str());
    else
        fputs("No configuration file found.", out);
    // The leading newline ends the configuration line, which both branches above leave open.
    fprintf(out, "\n%s\n", runtimeLibraryPath().c_str());
}

void printVersion(FILE* out, const char* programName) {
    fprintf(out, "%s - %s\n\n", programName, "Binary editor");
    fprintf(out, "Version %s, Source number %s %s\n", ZUB_VERSION, sourceNumber, __DATE__);
    fputs("zub edits files and disks of any size, holding only the changed blocks in memory.\n"
          "It comes with ABSOLUTELY NO WARRANTY: keep copies of what you cannot lose,\n"
          "and save to a new file when in doubt.\n",
          out);
}

void printBuildInformation(FILE* out) {
    fprintf(out, "Build host: %s\n", ZUB_BUILD_HOST);
    fprintf(out, "Build directory: %s\n", ZUB_BUILD_DIR);
    fprintf(out, "Source directory: %s\n", ZUB_SOURCE_DIR_TEXT);
    fprintf(out, "Compiler: %s\n", ZUB_COMPILER);
    fprintf(out, "Build type: %s\n", ZUB_BUILD_TYPE);
    fprintf(out, "Compiler flags: %s\n", ZUB_CXX_FLAGS);
    fprintf(out, "Defines: ZUB_VERSION=%s ZUB_DATADIR=%s NODL\n", ZUB_VERSION, ZUB_DATADIR);
    fprintf(out, "Data directory: %s\n", dataDirectory().c_str());
}

int parseCommandLine(int argc, char** argv, FILE* out, FILE* err) {
    settings.programArgc = argc;
    settings.programArgv = argv;
    // Until the walk finishes, the index says that there are no file names.
    settings.nextFileArgument = argc;
    if (argc > 0 && endsWithKeyconfig(argv[0])) {
        settings.keyConfigIndex = 1;
        settings.nextFileArgument = 1;
        return continueStartup;
    }
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        // Handled here because -k ends parsing at once. The index stored may equal argc when no
        // file follows; argv[argc] is then the null pointer.
        if (argv[i][1] == 'k') {
            settings.keyConfigIndex = i + 1;
            settings.nextFileArgument = 0;
            return continueStartup;
        }
        if (!argv[i][1])
            return usageExit(out);
        int status = parseOption(argc, argv, i, out, err);
        if (status != continueStartup)
            return status;
    }
    // The first argument without a dash ends the options, and what follows it is not parsed. With
    // zub -b 4096 disk.img, optionValue moves i from 1 to 2, the loop steps to 3, and 3 is stored.
    settings.nextFileArgument = i;
    return continueStartup;
}
