/*
 * Runs a script that reports expected field values, parses its output and compares those values
 * with screen text. runOracle starts the script through runProgram, which collects both output
 * streams, and builds views from the tab-separated lines in order: a file line holds for the views
 * after it, and a field line belongs to the latest view. fieldMatches then judges one field,
 * normalising the text according to the field's kind. Callers must look at the error first, since
 * views parsed before a bad line stay in the result.
 */
#include "e2e/formats/oracle.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <sstream>

Run runProgram(const std::vector<std::string>& argv, const std::string& dir) {
    Run r;
    int out[2], err[2];
    // When no pipe or process can be had, the status stays -1.
    if (pipe(out) != 0 || pipe(err) != 0) return r;
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        // The child leaves by _exit so that it doesn't flush stdio buffers or run exit handlers
        // copied from the parent. Status 126 means the directory could not be entered, 127 that
        // the program could not be started.
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent must give up its write ends, or the reads below would never see end of file and
    // the loop would not finish.
    close(out[1]);
    close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    while (open > 0) {
        // Both pipes are watched together: reading one to its end first could block forever while
        // the child waits on the other, full one.
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor, so the finished stream is skipped while the
                // other goes on.
                fds[i].fd = -1;
                open--;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

namespace {

std::vector<std::string> tabs(const std::string& line) {
    // getline yields no piece after a final tab, so "a\tb\t" gives two fields, not three.
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string s; std::getline(in, s, '\t');) out.push_back(s);
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// Runs of blanks as one blank: a time stamp's year stands in a field of five.
std::string collapsed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

std::multiset<std::string> words(const std::string& s) {
    std::multiset<std::string> out;
    std::stringstream in(s);
    for (std::string w; in >> w;)
        if (w.find_first_not_of('-') != std::string::npos) out.insert(w);
    return out;
}

std::string letters(std::string s) {
    // Sorting makes the order irrelevant: "r-x" and "xr" both become "rx".
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '-' || c == ' '; }), s.end());
    std::sort(s.begin(), s.end());
    return s;
}

// The number a field shows in its base; false when the text is none.
bool shownNumber(const std::string& text, int base, long long& value) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    // Large unsigned values wrap to negative ones, as the expected value does in fieldMatches:
    // 18446744073709551615 and a shown "-1" both become -1 and so agree.
    value = base == 10 && (t[0] == '-' || t[0] == '0') ? std::strtoll(t.c_str(), &end, 10)
                                                       : static_cast<long long>(std::strtoull(t.c_str(), &end, base));
    // The whole text must be used up, so "12ab" is no number in base 10; overflow is refused too.
    return errno == 0 && end && *end == 0;
}

} // namespace

Oracle runOracle(const std::string& name, const std::string& dir) {
    Oracle o;
    const std::string script = std::string(ZUB_SOURCE_DIR) + "/tests/e2e/formats/oracles/" + name + ".py";
    // -B keeps Python from writing bytecode files beside the scripts.
    const Run r = runProgram({"python3", "-B", script, dir}, dir);
    if (r.status != 0) {
        o.error = script + " failed (" + std::to_string(r.status) + "): " + r.err;
        return o;
    }
    std::string file;
    std::stringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        auto f = tabs(line);
        if (f.size() == 4 && f[0] == "field") f.push_back("");  // an empty value
        if (f.size() == 2 && f[0] == "file") {
            file = f[1];
        } else if (f.size() == 3 && f[0] == "view") {
            // Base 0 accepts both notations: "0x200" and "512" are the same offset.
            o.views.push_back({file, f[1], std::stoll(f[2], nullptr, 0), {}});
        } else if (f.size() == 5 && f[0] == "field" && !o.views.empty()) {
            o.views.back().fields.push_back({std::stoi(f[1]), f[2], f[3], f[4]});
        } else {
            o.error = "unreadable line of " + script + ": " + line;
            return o;
        }
    }
    if (o.views.empty()) o.error = script + " gave no view";
    return o;
}

bool fieldMatches(const OracleField& expected, const std::string& shown, int base, std::string* why) {
    if (expected.kind == "num") {
        long long value = 0;
        const long long want = static_cast<long long>(std::stoull(expected.value, nullptr, 0));
        if (!shownNumber(shown, base, value)) {
            *why = "not a number in base " + std::to_string(base);
            return false;
        }
        if (value != want) *why = "shows " + std::to_string(value) + ", not " + std::to_string(want);
        return value == want;
    }
    bool same = false;
    // Only the shown text is trimmed here, so the expected value must come without outer blanks or
    // final dots.
    if (expected.kind == "text") same = trimmed(shown) == expected.value;
    else if (expected.kind == "time") same = collapsed(trimmed(shown)) == collapsed(expected.value);
    else if (expected.kind == "words") same = words(shown) == words(expected.value);
    else if (expected.kind == "letters") same = letters(shown) == letters(expected.value);
    else *why = "unknown kind " + expected.kind;
    // This message is written only when *why is empty, so callers clear it before each comparison.
    if (!same && why->empty()) *why = "expected \"" + expected.value + "\"";
    return same;
}
