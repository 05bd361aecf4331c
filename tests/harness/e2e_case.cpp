/*
 * Reads test cases from folders, runs each in a terminal and compares what happened with what its
 * files expect. readCase turns a folder into an E2eCase and loadCase also demands at least one
 * expectation. CaseRun then fills a directory of its own and starts the program there. runCase
 * types the keys, checks the screen, types the quit keys and, if the case waits for the end,
 * checks what the program left behind. Run directory names are expanded only at run time, so the
 * loaders check scripts in their unexpanded form.
 */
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
const char* const caseFiles[] = {"in",     "rc",     "cmd",    "args",  "env",   "size",
                                 "keys",   "quit",   "out",    "screen", "expect", "status",
                                 "bells",  "files",  "README", "README.md"};

// An absent file and an empty one are different results: an empty args file means no arguments, an
// absent one lets CaseRun pass "in".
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
        // Files with CRLF line ends read the same as others. A line holding only the carriage
        // return becomes empty and is dropped.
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
    // Text of blanks only has no first or last character to cut at, so it is answered before e - b
    // is used.
    return b == std::string::npos ? "" : text.substr(b, e - b + 1);
}

// The whole text must be the number: "12x", " 12" and "+12" are refused. Negative numbers pass, so
// callers check the range themselves.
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
    // The first x splits the text: "24x80" gives 24 rows and 80 columns, while "24x80x1" fails
    // because "80x1" is no number.
    size_t x = t.find('x');
    return x != std::string::npos && parseInt(t.substr(0, x), c.rows) &&
           parseInt(t.substr(x + 1), c.cols) && c.rows > 0 && c.cols > 0;
}

bool loadEnv(const std::string& text, E2eCase& c) {
    for (const auto& line : nonEmptyLines(text)) {
        // Only the first equals sign separates, so "A=b=c" sets A to "b=c". "A=" sets an empty
        // value, and a repeated name keeps its last one.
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
    // Directory order is unspecified, so sorting gives the cases the same order in each run. A
    // root that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<E2eCase> readCase(const std::string& dir, std::string& error) {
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
    // A folder that cannot be opened makes the loop above run zero times, so the error is looked
    // at here.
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
    c.quit = readText(d / "quit").value_or("");
    if (auto cmd = readText(d / "cmd"))
        c.cmd = nonEmptyLines(*cmd);
    if (auto args = readText(d / "args"))
        c.args = nonEmptyLines(*args);
    // An absent file keeps what E2eCase starts with. Only a file that is there and malformed is an
    // error, as for size, status and bells below.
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
    if (auto bells = readText(d / "bells")) {
        int n;
        if (!parseInt(trimmed(*bells), n) || n < 0) {
            error = "bells of " + c.name + ": expected a number of bells";
            return std::nullopt;
        }
        c.bells = n;
    }
    // The checks are parsed here only to report mistakes before anything runs. The lines are kept
    // as text, because runCase expands the run directory in them and parses them again.
    if (auto expect = readText(d / "expect")) {
        c.expect = nonEmptyLines(*expect);
        for (const auto& line : c.expect)
            if (std::string why; !parseScreenCheck(line, why)) {
                error = "expect of " + c.name + ": " + why;
                return std::nullopt;
            }
    }
    for (const auto& [file, script] : {std::pair{"keys", &c.keys}, std::pair{"quit", &c.quit}})
        if (KeyScript keys = parseKeys(*script); !keys.error.empty()) {
            error = std::string(file) + " of " + c.name + ": " + keys.error;
            return std::nullopt;
        }
    return c;
}

std::optional<E2eCase> loadCase(const std::string& dir, std::string& error) {
    auto c = readCase(dir, error);
    // An in, keys or quit file alone is not enough, since such a case could not fail on its
    // result.
    if (c && !c->out && !c->screen && c->expect.empty() && !c->status && !c->bells) {
        error = "case " + c->name + " expects nothing: give out, screen, expect, status or bells";
        return std::nullopt;
    }
    return c;
}

namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at = 0;;) {
        size_t found = text.find(from, at);
        // When nothing more is found, found - at exceeds what is left and substr gives the whole
        // tail.
        result += text.substr(at, found - at);
        if (found == std::string_view::npos)
            return result;
        result += to;
        // The search goes on behind the match in text, so the inserted text is not searched again,
        // even if it contains from. An empty from must not be passed, as at would never advance.
        at = found + from.size();
    }
}

}  // namespace

CaseRun::CaseRun(const E2eCase& c, const std::string& program) {
    if (c.in)
        run.write("in", *c.in);
    if (c.rc)
        run.write("zubrc", *c.rc);
    fs::path files = fs::path(c.dir) / "files";
    // The folder is copied over a directory that may already hold in and zubrc. fs::copy does not
    // overwrite by default, so files must not bring the same names: that throws.
    if (fs::is_directory(files))
        fs::copy(files, run.path(), fs::copy_options::recursive);

    std::vector<std::string> argv;
    if (c.cmd.empty())
        argv.push_back(program);
    // The words of cmd stand in place of the program, and the arguments follow in both cases. With
    // cmd lines "sh" and "x", an in file and no args, the command is "sh x in".
    for (const auto& word : c.cmd)
        argv.push_back(expand(word));
    if (c.args)
        for (const auto& arg : *c.args)
            argv.push_back(expand(arg));
    else if (c.in)
        argv.push_back("in");

    PtyOptions options;
    options.rows = c.rows;
    options.cols = c.cols;
    options.cwd = run.path();
    // The program's own files (temporary names, recordings) stay in the run.
    options.env["TMPDIR"] = run.path();
    if (c.rc)
        options.env["ZUBRC"] = run.file("zubrc");
    // The case's own variables come last, so they can override TMPDIR and ZUBRC set above.
    for (const auto& [name, value] : c.env)
        options.env[name] = expand(value);
    // The program starts only now, when its directory and environment are complete.
    terminal = std::make_unique<PtySession>(argv, options);
}

std::string CaseRun::expand(std::string_view text) const { return replaceAll(text, runDirVariable, run.path()); }

// The reverse of expand, so that messages show the variable instead of a directory name that
// belongs to one run.
std::string CaseRun::shorten(std::string_view text) const { return replaceAll(text, run.path(), runDirVariable); }

::testing::AssertionResult runCase(const E2eCase& c, const std::string& program) {
    CaseRun run(c, program);
    PtySession& s = run.session();
    auto failed = [&](const std::vector<std::string>& faults) {
        std::string message = "case " + c.name + " (" + c.dir + "):";
        for (const auto& fault : faults)
            message += "\n- " + fault;
        message += "\nscreen at the end:\n" + s.snapshot() + "\n";
        return ::testing::AssertionFailure() << run.shorten(message);
    };

    // A failure here ends the run at once, because the screen checks would judge a state the case
    // never meant to reach.
    if (auto typed = s.keys(run.expand(c.keys)); !typed)
        return failed({std::string(typed.message()) + "\ntyping the keys failed"});
    // Every mismatch of the run is reported, not only the first.
    std::vector<std::string> faults;
    if (c.screen)
        if (auto same = s.waitForScreen("\n" + run.expand(*c.screen)); !same)
            faults.push_back(same.message());
    if (!c.expect.empty()) {
        std::vector<ScreenCheck> checks;
        for (const auto& line : c.expect) {
            std::string error;
            if (auto check = parseScreenCheck(run.expand(line), error))
                checks.push_back(*check);
        }
        if (auto held = s.waitForChecks(checks); !held)
            faults.push_back(held.message());
    }
    // The quit keys wait until the screen checks are done, since they may change the screen. If
    // typing them fails, the end is still examined.
    if (!c.quit.empty())
        if (auto typed = s.keys(run.expand(c.quit)); !typed)
            faults.push_back(std::string(typed.message()) + "\ntyping the quit keys failed");
    if (c.waitsForEnd()) {
        ExitStatus exit = s.waitExit();
        std::string actualStatus = statusText(exit);
        // A case that waits for the end without naming a status expects exit code 0.
        std::string expectedStatus = c.status.value_or("0");
        if (actualStatus != expectedStatus)
            faults.push_back("expected exit status " + expectedStatus + ", got " + actualStatus);
        // The file is compared after the wait, when an ended program can no longer be writing it.
        if (c.out)
            if (auto same = sameBytes(*c.out, readFile(run.dir() + "/in")); !same)
                faults.push_back(std::string("file \"in\" after the run: ") + same.message());
        if (c.bells && s.bells() != *c.bells)
            faults.push_back("expected " + std::to_string(*c.bells) + " bells, got " + std::to_string(s.bells()));
        // The terminal is examined only if the program really ended. While it runs, it may still
        // rightly hold its own terminal settings.
        if (exit.exited() || exit.signalled())
            if (auto restored = s.terminalRestored(); !restored)
                faults.push_back(restored.message());
    }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    return failed(faults);
}
