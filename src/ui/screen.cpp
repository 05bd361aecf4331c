#include "ui/screen.h"

#include "core/keys.h"

namespace {

// The keyboard of no terminal: nothing was typed, and nothing ever will be.
class NoKeys : public KeySource {
  public:
    int next() override { return -1; }
    int nextWithin(int) override { return -1; }
    int poll() override { return -1; }
    void pushBack(int) override {}
    void discard() override {}
    void pause(int) override {}
};

// The screen before a terminal is installed (and in tests that draw
// nothing): no size, no windows, no keys.
class NoScreen : public Screen {
  public:
    bool ready() const override { return false; }
    int start() override { return -1; }
    int restart() override { return -1; }
    int refresh() override { return 0; }
    void waitForResize() override {}
    void end() override {}
    int height() const override { return 0; }
    int width() const override { return 0; }
    std::unique_ptr<Window> openWindow(int, int, int, int, WindowKind) override { return nullptr; }
    void update() override {}
    bool cleared() const override { return false; }
    void bell() override {}
    void cursorVisible(bool) override {}
    KeySource& keys() override { return noKeys; }
    int capability(const char*, unsigned char*, int) override { return 0; }

  private:
    NoKeys noKeys;
};

NoScreen noScreen;
Screen* current = &noScreen;

}  // namespace

Screen& screen() { return *current; }

void installScreen(Screen* s) { current = s ? s : &noScreen; }

int screenCapability(const char* capname, unsigned char* out, int max) {
    return screen().capability(capname, out, max);
}
