// Shared by the tests of files and windows: an empty editor list for each
// test, keys answered from a queue (through the keystroke player's hooks,
// so questions read them as typed keys), and running a check as a plain
// user when the tests run as root.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/keys.h"
#include "core/pending_message.h"
#include "editor/file_editor.h"
#include "harness/temp_dir.h"

// Keys the questions will read, in order; none left reads as a read error.
class KeyAnswers {
  public:
    KeyAnswers() { setKeyStreamHooks({peek, pop, nullptr, nullptr}); }
    ~KeyAnswers() {
        setKeyStreamHooks({});
        queue().clear();
        resetKeyReader();
    }
    void add(std::initializer_list<int> keys) { queue().insert(queue().end(), keys); }
    size_t left() const { return queue().size(); }

  private:
    static std::deque<int>& queue() {
        static std::deque<int> q;
        return q;
    }
    static int peek() { return queue().empty() ? -1 : queue().front(); }
    static int pop() {
        if (queue().empty())
            return -1;
        int k = queue().front();
        queue().pop_front();
        return k;
    }
};

class FilesTest : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        editorList.editors.clear();
        editorList.count = 0;
        editorList.current = -1;
        editorList.firstShown = editorList.endShown = 0;
        editorList.closedEditors.clear();
        clearPendingMessage();
    }
    FileEditor* open(const std::string& name, const std::string& bytes) {
        FileEditor* e = openEditor(dir.write(name, bytes));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static std::string pending() { return pendingMessage(); }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (auto& e : editorList.editors)
            v.push_back(e->filename);
        return v;
    }
    TempDir dir;
    KeyAnswers keys;
};

// Runs check (0 = passed) as user and group 65534 in a child process when
// the tests run as root, where permissions would not apply; in this process
// otherwise. Returns check's result, or -1 when the rights cannot be
// dropped (the caller skips).
inline int asPlainUser(const std::string& reachable, const std::function<int()>& check) {
    if (geteuid() != 0)
        return check();
    chmod(reachable.c_str(), 0755);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}
