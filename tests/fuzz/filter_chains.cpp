// Datatype descriptions as a datatype file holds them, so that the further
// datatypes and filters meet in any combination: chains of several filters,
// bitfield records, translations in the middle of a chain. Every datatype
// read is drawn from random bytes, parsed from text, typed into, cloned,
// written and read back.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/datatype_file.h"
#include "datatypes/screen_part.h"
#include "harness/fake_editor.h"

namespace {

FakeEditor& editor() {
    static FakeEditor* e = new FakeEditor();
    return *e;
}

void exercise(ScreenPart* d, const uint8_t* raw, size_t n) {
    int fb = d->filebytes, sb = d->screenbytes();
    if (fb <= 0 || sb <= 0 || fb > 4096 || sb > 4096 || d->width < 0 || d->width > 65536) return;
    FakeEditor& e = editor();
    std::vector<unsigned char> file(static_cast<size_t>(fb) * 2);
    for (size_t i = 0; i < file.size(); ++i) file[i] = n ? raw[i % n] : 0;
    e.setfile(file, fb);
    std::string text(static_cast<size_t>(d->width) + 101, ' ');
    d->formatitem(e.file.data(), text.data());
    text.resize(static_cast<size_t>(d->width));
    int m = static_cast<int>(text.size());
    std::vector<unsigned char> item(e.file.begin(), e.file.begin() + fb);
    item.resize(static_cast<size_t>(fb) + 100);
    d->parseitem(text.data(), item.data(), m);
    // Type a few characters taken from the input at the cursor.
    e.parts.clear();
    e.parts.emplace_back(d);
    e.activepart = 0;
    for (size_t k = 0; k < 4 && k < n && d->width > 0; ++k) {
        d->pos = static_cast<int>(raw[k]) % d->width;
        e.cursoroffset = 0;
        d->cursormoved(d->pos);
        d->typekey(raw[n - 1 - k]);
    }
    e.parts[0].release();
    e.parts.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* cur = text.data();
    char error[80];
    std::unique_ptr<ScreenPart> d(readdatatype(&editor(), cur, text.data() + text.size(), error));
    if (!d) return 0;
    exercise(d.get(), data, size);
    std::unique_ptr<ScreenPart> copy(d->clone());
    std::string written = writedatatype(copy.get(), 2);
    const char* again = written.data();
    std::unique_ptr<ScreenPart> back(readdatatype(&editor(), again, written.data() + written.size(), error));
    if (back) exercise(back.get(), data, size);
    return 0;
}
