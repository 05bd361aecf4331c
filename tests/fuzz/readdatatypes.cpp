// Fuzzes the datatype description reader with arbitrary text, read both as
// new columns and as fields next to an existing column. Whatever is read must
// write out and read back to the same text, and every column must format an
// item without touching memory outside its buffers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datatypes/datatype_file.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"

namespace {

void check(bool ok, const char* what, const std::string& a, const std::string& b) {
    if (ok) return;
    std::fprintf(stderr, "%s\n--- first:\n%s\n--- second:\n%s\n", what, a.c_str(), b.c_str());
    std::abort();
}

void formateach(FakeEditor& e) {
    std::vector<unsigned char> zeros;
    std::string text;
    for (auto& d : e.parts) {
        if (d->filebytes <= 0 || d->filebytes > 4096 || d->width < 0 || d->width > 4096) continue;
        zeros.assign(static_cast<std::size_t>(d->filebytes), 0);
        text.assign(static_cast<std::size_t>(d->width) + 1, '?');
        d->formatitem(zeros.data(), text.data());
        int n = d->width;
        d->parseitem(text.data(), zeros.data(), n);
    }
}

void roundtrip(FakeEditor& e) {
    std::string first = writedatatypestext(&e, true);
    FakeEditor again;
    again.setfile(std::vector<unsigned char>(64, 0), 32);
    int r = readdatatypes(&again, first.data(), first.size(), false);
    check(r == 0, "written datatypes do not read back", first, again.lastmessage());
    std::string second = writedatatypestext(&again, true);
    check(second == first, "datatypes read back write differently", first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    {
        FakeEditor e;
        e.setfile(std::vector<unsigned char>(64, 0), 32);
        if (readdatatypes(&e, text, size, false) == 0 && !e.parts.empty()) {
            formateach(e);
            roundtrip(e);
        }
    }
    {
        FakeEditor e;
        e.setfile(std::vector<unsigned char>(64, 0), 32);
        e.addcolumn(new Digit(&e, 16, 2));
        e.parts[0]->pos = 3;
        if (readdatatypes(&e, text, size, true) == 0) formateach(e);
    }
    return 0;
}
