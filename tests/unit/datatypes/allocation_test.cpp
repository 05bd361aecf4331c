// Formatting, parsing and typing items allocate nothing on the heap: their
// scratch areas live on the stack. The global allocation functions of this
// test program count every allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "filters/reverse.h"
#include "harness/counting_allocator.h"
#include "harness/fake_editor.h"


namespace {

TEST(Allocation, NoneWhileConvertingItems) {
    FakeEditor e;
    e.setfile(std::vector<unsigned char>(256, 0x41), 64);
    std::vector<std::unique_ptr<ScreenPart>> kinds;
    kinds.emplace_back(new Digit(&e, 16, 4));
    kinds.emplace_back(new Digit(&e, 10, 24));
    kinds.emplace_back(new Ascii(&e));
    kinds.emplace_back(new Empty(&e, 4, "--"));
    Digit* reversed = new Digit(&e, 8, 8);
    reversed->addfilter(new Reverse(8, 2));
    kinds.emplace_back(reversed);
    Contains* c = new Contains(&e);
    c->insert(new Digit(&e, 10, 4), -1);
    c->insert(new Repeat(&e, new Ascii(&e), 3), -1);
    c->addfilter(new Reverse(7, 7));
    kinds.emplace_back(c);
    std::vector<char> text(4096);
    std::vector<unsigned char> bytes(256, 0x5A);
    // Counted per kind first: the checks and their messages allocate.
    long used[8] = {};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        ScreenPart* d = kinds[k].get();
        long before = allocations.load();
        int n = d->formatitems(bytes.data(), text.data(), 224);
        d->parseitems(text.data(), bytes.data(), n);
        int m = d->width;
        d->parseitem(text.data(), bytes.data(), m);
        d->pos = 0;
        d->cursormoved(0);
        d->putkey(bytes.data(), d->screenbytes(), '1', 0);
        used[k] = allocations - before;
    }
    // Typing into a column: the item through the chain and back, the
    // editor's write and the redraw of the item.
    e.addcolumn(new Digit(&e, 16, 4));
    e.parts[0]->addfilter(new Reverse(4, 1));
    e.parts[0]->pos = 2;
    e.cursoroffset = 8;
    long before = allocations.load();
    int typed = e.parts[0]->typekey('c');
    long typing = allocations - before;
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(typing, 0);
    // The counter does count.
    before = allocations;
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(allocations, before + 1);
    for (std::size_t k = 0; k < kinds.size(); ++k)
        EXPECT_EQ(used[k], 0) << kinds[k]->type()->name << " (kind " << k << ")";
}

}  // namespace
