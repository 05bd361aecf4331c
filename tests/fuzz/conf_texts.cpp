// Arbitrary conf texts for every registered filter constructor and for
// setconf of every registered datatype, and arbitrary item text for parse.
// Input: byte 0 picks the kind, bytes 1 and 2 give the two sizes (signed),
// the rest is the conf text, then after a 0xFF byte the item text.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/ascii.h"
#include "datatypes/registry.h"
#include "harness/fake_editor.h"

namespace {

// One editor serves every input. It is made at the first call and never deleted, so columns may
// keep pointing at it from one input to the next.
FakeEditor& editor() {
    static FakeEditor* e = [] {
        auto* f = new FakeEditor();
        f->setfile(std::string(64, 'x'), 16);
        return f;
    }();
    return *e;
}

// Runs an item of d through format, parse and putkey with the room the
// framework gives (screenbytes or width plus 100).
void exerciseitems(ScreenPart* d, const std::string& item, const uint8_t* bytes, size_t nbytes) {
    int sb = d->screenbytes(), fb = d->filebytes;
    // The sizes come from fuzzed conf text, so they are checked before any buffer is made from
    // them: zero or negative ones have no item to format, and huge ones would only cost memory.
    if (sb <= 0 || fb <= 0 || sb > 4096 || fb > 4096 || d->width > 65536 || d->width < 0) return;
    std::vector<unsigned char> file(static_cast<size_t>(fb) + 100), data(static_cast<size_t>(sb) + 100);
    // The input is repeated until the buffer is full. An empty input gives zeros, which also
    // avoids a remainder by zero.
    for (size_t i = 0; i < file.size(); ++i) file[i] = nbytes ? bytes[i % nbytes] : 0;
    std::vector<char> text(static_cast<size_t>(d->width) + 101);
    d->formatitem(file.data(), text.data());
    int n = static_cast<int>(item.size());
    d->parseitem(item.data(), file.data(), n);
    std::vector<char> many(item.size() * 2 + 200);
    d->parseitems(item.data(), file.data(), static_cast<int>(item.size()), fb);
    // The count is limited to the items that fit into many. With an empty item many has 200 bytes,
    // so width 9 and apart 1 allow 200 / 11 = 18 items, or fb if that is less.
    d->formatitems(file.data(), many.data(), std::min<int>(fb, static_cast<int>(many.size()) / (d->width + d->apart + 1)));
    int m = static_cast<int>(item.size());
    // File and screen size may differ once a filter is attached, so only the smaller one is
    // copied. With fb 4 and sb 16 the last 12 screen bytes stay zero.
    std::memcpy(data.data(), file.data(), static_cast<size_t>(std::min(sb, fb)));
    d->parse(item.data(), data.data(), m);
    if (d->width > 0 && !item.empty())
        d->putkey(data.data(), sb, static_cast<unsigned char>(item[0]), static_cast<int>(item.size()) % d->width);
}

void fuzzfilter(const FilterEntry& entry, int fb, int sb, const std::string& conf,
                const std::string& item, const uint8_t* raw, size_t nraw) {
    FakeEditor& e = editor();
    auto* a = new Ascii(&e);
    std::unique_ptr<ScreenPart> owner(a);
    // A conf text may be refused in two ways, by a null result or by a filter that reports itself
    // failed. Both are normal ends for an input.
    Filter* f = entry.make(fb, sb, conf.c_str(), a);
    if (!f) return;
    if (f->isfailed()) {
        delete f;
        return;
    }
    // The conf text builds the same filter again.
    std::string text = f->conf();
    // The rebuild uses the filter's own sizes, not fb and sb of the input. Being declared after
    // owner, the rebuilt filter is destroyed before the column it was made with.
    std::unique_ptr<Filter> again(entry.make(f->filebytes, f->screenbytes, text.c_str(), a));
    if (!again || again->isfailed() || !again->equals(f)) __builtin_trap();
    std::unique_ptr<Filter> copy(f->clone());
    if (!copy->equals(f)) __builtin_trap();
    if (f->screenbytes > 0 && f->screenbytes <= 4096) a->setbytes(f->screenbytes);
    if (a->addfilter(f) < 0) return;
    a->recompute();
    exerciseitems(a, item, raw, nraw);
}

void fuzzdatatype(const DatatypeEntry& entry, int bytes, const std::string& conf,
                  const std::string& item, const uint8_t* raw, size_t nraw) {
    std::unique_ptr<ScreenPart> d(entry.make(&editor()));
    if (!d) return;
    // As bytes was a signed byte, it may be -128 to 127. Outside 1 to 64 the datatype keeps the
    // size it was made with.
    if (bytes > 0 && bytes <= 64) d->setbytes(bytes);
    d->setconf(conf.c_str());
    std::string back = d->getconf();
    d->setconf(back.c_str());
    d->recompute();
    d->makelabel();
    exerciseitems(d.get(), item, raw, nraw);
    std::unique_ptr<ScreenPart> copy(d->clone());
    if (copy->getconf() != d->getconf()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const auto& filters = filterlist();
    const auto& types = datatypelist();
    size_t kinds = filters.size() + types.size();
    // Filters come first, then datatypes: with 10 filters and 5 datatypes, byte 27 gives kind 12,
    // which is types[2].
    size_t kind = data[0] % kinds;
    int fb = static_cast<int8_t>(data[1]), sb = static_cast<int8_t>(data[2]);
    const uint8_t* rest = data + 3;
    size_t n = size - 3;
    // Only the first 0xFF separates. Later ones belong to the item text.
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(rest, 0xFF, n));
    size_t conflen = split ? static_cast<size_t>(split - rest) : n;
    std::string conf(reinterpret_cast<const char*>(rest), conflen);
    conf = conf.substr(0, conf.find('\0'));
    std::string item = split ? std::string(reinterpret_cast<const char*>(split + 1), n - conflen - 1)
                             : std::string();
    if (kind < filters.size())
        fuzzfilter(filters[kind], fb, sb, conf, item, rest, n);
    else
        fuzzdatatype(types[kind - filters.size()], fb, conf, item, rest, n);
    return 0;
}
