// Empty: a fixed text in place of the bytes.
#include "datatypes/empty.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Shows showas for every item without reading its bytes and turns typing away: acceptschar refuses
// each character and parsefixed writes nothing. setconf changes showas and width together, since
// format bounds its copy by both.
const TypeInfo Empty::typeinfo = {"Empty", &ScreenPart::typeinfo};

Empty::Empty(DatatypeEditor* editor, int nbytes, const char* text)
    : ScreenPart(editor, static_cast<int>(std::strlen(text)), 10, nbytes, 0, 0, 0),
      showas(text) {}

const TypeInfo* Empty::type() const { return &typeinfo; }

int Empty::setbytes(int n) {
    if (n == -1) return screenbytes();
    if (n <= 0) return -1;
    int old = screenbytes();
    if (setscreenbytes(n) < 0) {
        setscreenbytes(old);
        return -1;
    }
    return n;
}

int Empty::configure(int flag) { return editor->emptydialog(this, flag); }
ScreenPart* Empty::clone() const { return new Empty(*this); }
bool Empty::acceptschar(int) { return false; }
void Empty::parsefixed(const char*, unsigned char*, int) {}

int Empty::format(const unsigned char*, char* out, int) {
    // No terminator is written; a width beyond the text leaves the rest of out as it was.
    std::memcpy(out, showas.data(), std::min(showas.size(), static_cast<std::size_t>(width)));
    return 0;
}

void Empty::makelabel() {
    if (!label.empty()) return;
    std::snprintf(labeltext, sizeof labeltext, "skip %d bytes", filebytes);
}

std::string Empty::getconf() { return showas; }

int Empty::setconf(const char* text) {
    std::size_t n = std::strlen(text);
    // Refused before anything changes, so the old text and width stay in step.
    if (n > static_cast<std::size_t>(maxitemwidth)) return -1;
    showas = text;
    width = static_cast<int>(n);
    // pos may equal width, one past the text: a new width of 3 turns pos 5 into 3.
    if (pos > width) pos = width;
    return 0;
}
