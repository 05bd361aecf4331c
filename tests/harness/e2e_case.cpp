#include "harness/e2e_case.h"

#include "harness/byte_diff.h"
#include "harness/pty_session.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The names a case folder may hold; anything else is a mistake worth a message.
const char* const caseFiles[] = {"in", "rc", "cmd", "args", "env", "size", "keys",
                                 "out", "screen", "status", "files", "README", "README.md"};

std::optional<std::string> readText(const fs::path& path) {
    if (!fs::is_regular_file(path))
        return std::nullopt;
    Bytes bytes = readFile(path.string());
    return std::string(bytes.begin(), bytes.end());
}

// Lines of a text file, without line ends and without empty lines.
std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : text.substr(b, e - b + 1);
}

bool parseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "0".."255" or "signal N"; the same form is printed for the actual status.
bool validStatus(const std::string& status) {
    int n;
    if (status.rfind("signal ", 0) == 0)
        return parseInt(status.substr(7), n) && n > 0;
    return parseInt(status, n) && n >= 0 && n <= 255;
}

std::string statusText(const ExitStatus& status) {
    if (status.exited())
        return std::to_string(status.code);
    if (status.signalled())
        return "signal " + std::to_string(status.signal);
    std::ostringstream out;
    out << status;
    return out.str();
}

bool loadSize(const std::string& text, E2eCase& c) {
    std::string t = trimmed(text);
    size_t x = t.find('x');
    return x != std::string::npos && parseInt(t.substr(0, x), c.rows) &&
           parseInt(t.substr(x + 1), c.cols) && c.rows > 0 && c.cols > 0;
}

bool loadEnv(const std::string& text, E2eCase& c) {
    for (const auto& line : nonEmptyLines(text)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            return false;
        c.env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

}  // namespace

std::vector<std::string> findCases(const std::string& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<E2eCase> loadCase(const std::string& dir, std::string& error) {
    E2eCase c;
    fs::path d(dir);
    c.dir = dir;
    c.name = d.filename().string();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(d, ec)) {
        std::string name = entry.path().filename().string();
        if (std::find(std::begin(caseFiles), std::end(caseFiles), name) == std::end(caseFiles)) {
            error = "unknown file \"" + name + "\" in case " + c.name;
            return std::nullopt;
        }
    }
    if (ec) {
        error = "cannot read case folder " + dir;
        return std::nullopt;
    }
    if (fs::is_regular_file(d / "in"))
        c.in = readFile((d / "in").string());
    if (fs::is_regular_file(d / "out"))
        c.out = readFile((d / "out").string());
    c.rc = readText(d / "rc");
    c.screen = readText(d / "screen");
    c.keys = readText(d / "keys").value_or("");
    if (auto cmd = readText(d / "cmd"))
        c.cmd = nonEmptyLines(*cmd);
    if (auto args = readText(d / "args"))
        c.args = nonEmptyLines(*args);
    if (auto env = readText(d / "env"); env && !loadEnv(*env, c)) {
        error = "env of " + c.name + ": every line must be NAME=VALUE";
        return std::nullopt;
    }
    if (auto size = readText(d / "size"); size && !loadSize(*size, c)) {
        error = "size of " + c.name + ": expected ROWSxCOLS such as 24x80";
        return std::nullopt;
    }
    if (auto status = readText(d / "status")) {
        c.status = trimmed(*status);
        if (!validStatus(*c.status)) {
            error = "status of " + c.name + ": expected an exit code or \"signal N\"";
            return std::nullopt;
        }
    }
    if (KeyScript keys = parseKeys(c.keys); !keys.error.empty()) {
        error = "keys of " + c.name + ": " + keys.error;
        return std::nullopt;
    }
    if (!c.out && !c.screen && !c.status) {
        error = "case " + c.name + " expects nothing: give out, screen or status";
        return std::nullopt;
    }
    return c;
}

namespace {

// Lays out the run directory: the input file, the configuration file and
// the extra files of the case.
void prepareRunDirectory(const E2eCase& c, const TempDir& run) {
    if (c.in)
        run.write("in", *c.in);
    if (c.rc)
        run.write("zubrc", *c.rc);
    fs::path files = fs::path(c.dir) / "files";
    if (fs::is_directory(files))
        fs::copy(files, run.path(), fs::copy_options::recursive);
}

std::vector<std::string> commandLine(const E2eCase& c, const std::string& program) {
    std::vector<std::string> argv = c.cmd.empty() ? std::vector<std::string>{program} : c.cmd;
    if (c.args)
        argv.insert(argv.end(), c.args->begin(), c.args->end());
    else if (c.in)
        argv.push_back("in");
    return argv;
}

}  // namespace

::testing::AssertionResult runCase(const E2eCase& c, const std::string& program) {
    TempDir run;
    prepareRunDirectory(c, run);
    PtyOptions options;
    options.rows = c.rows;
    options.cols = c.cols;
    options.cwd = run.path();
    options.env = c.env;
    PtySession s(commandLine(c, program), options);

    if (auto typed = s.keys(c.keys); !typed)
        return typed << "case " << c.name << ": typing the keys failed";
    // Every mismatch of the run is reported, not only the first.
    std::vector<std::string> faults;
    if (c.screen)
        if (auto same = s.waitForScreen("\n" + *c.screen); !same)
            faults.push_back(same.message());
    if (c.status || c.out) {
        ExitStatus exit = s.waitExit();
        std::string actualStatus = statusText(exit);
        if (c.status && actualStatus != *c.status)
            faults.push_back("expected exit status " + *c.status + ", got " + actualStatus);
        else if (!exit.exited() && !exit.signalled())
            faults.push_back("the program " + actualStatus);
        if (c.out)
            if (auto same = sameBytes(*c.out, readFile(run.file("in"))); !same)
                faults.push_back(std::string("file \"in\" after the run: ") + same.message());
        if (exit.exited() || exit.signalled())
            if (auto restored = s.terminalRestored(); !restored)
                faults.push_back(restored.message());
    }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "case " << c.name << " (" << c.dir << "):";
    for (const auto& fault : faults)
        failure << "\n- " << fault;
    return failure << "\nscreen at the end:\n" << s.snapshot() << "\n";
}
