// The filter chain of a datatype: size propagation, reading and writing an
// item through the chain, and adding and removing filters. The filters
// themselves live in src/filters; a datatype sees them only through Filter.
#include <algorithm>
#include <cstring>

#include "datatypes/scratch.h"
#include "datatypes/screen_part.h"

// Passes the datatype-side size d from filter `from` back to the first one.
// Returns the file-side size, or -1 when a filter refuses or a size leaves
// the accepted range.
static int propagate(ScreenPart* d, int size, int from) {
    for (int i = from; i >= 0; --i) {
        Filter* f = d->filters[i].get();
        size = f->setscreenbytes(size);
        if (size < 0 || size > maxitembytes) return -1;
        f->failed = 0;
    }
    return size;
}

// filebytes = d when it is a size and differs; the editor lays out again.
static void takefilebytes(ScreenPart* x, int d) {
    if (d > 0 && d != x->filebytes) {
        x->filebytes = d;
        x->editor->needlayout = true;
    }
}

int ScreenPart::screenbytes() const {
    return filters.empty() ? filebytes : filters.back()->screenbytes;
}

int ScreenPart::setscreenbytes(int n) {
    if (n < 0 || n > maxitembytes) return -1;
    int d = propagate(this, n, endfilter() - 1);
    if (d < 0) return -1;
    takefilebytes(this, d);
    return d;
}

int ScreenPart::filterread(const unsigned char* in, int& n, unsigned char* out) {
    if (filters.empty()) {
        std::memmove(out, in, static_cast<std::size_t>(std::max(n, 0)));
        return n;
    }
    int biggest = 0;
    for (auto& f : filters) biggest = std::max(biggest, f->screenbytes);
    std::size_t size = static_cast<std::size_t>(biggest) + 30;
    Scratch<unsigned char> a(size), b(size);
    unsigned char* bufs[2] = {a, b};
    const unsigned char* cur = in;
    int len = n;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        Filter* f = filters[i].get();
        unsigned char* out_i = bufs[i % 2];
        std::size_t room = static_cast<std::size_t>(std::max(f->screenbytes, 0)) + 30;
        std::memset(out_i, 0, room);
        int used = len;
        int written = f->read(cur, used, out_i);
        if (i == 0) n = used;
        len = std::clamp(written, 0, static_cast<int>(room));
        cur = out_i;
    }
    std::memcpy(out, cur, static_cast<std::size_t>(len));
    return len;
}

int ScreenPart::filterwrite(const unsigned char* in, int& n, unsigned char* inout) {
    if (filters.empty()) {
        std::memmove(inout, in, static_cast<std::size_t>(std::max(n, 0)));
        return n;
    }
    std::size_t k = filters.size();
    // Recreate the input of every filter from the current file bytes.
    std::size_t total = 0;
    for (std::size_t i = 0; i + 1 < k; ++i)
        total += static_cast<std::size_t>(std::max(filters[i]->screenbytes, 0)) + 30;
    Scratch<unsigned char> area(total + 1, true);
    Scratch<unsigned char*, 16> input(k);
    input[0] = inout;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        Filter* f = filters[i].get();
        input[i + 1] = area + at;
        at += static_cast<std::size_t>(std::max(f->screenbytes, 0)) + 30;
        f->read(input[i], f->filebytes, input[i + 1]);
    }
    // Write back from the datatype side to the file side.
    const unsigned char* src = in;
    int len = n, result = 0;
    for (std::size_t j = k; j-- > 0;) {
        int used = len;
        result = filters[j]->write(src, used, input[j]);
        if (j == k - 1) n = used;
        src = input[j];
        len = result;
    }
    return result;
}

int ScreenPart::pushfilter(Filter* f) {
    if (endfilter() >= maxfilters) {
        delete f;
        return -1;
    }
    f->attach(this);
    filters.emplace_back(f);
    return endfilter();
}

int ScreenPart::addfilter(Filter* f) {
    int oldsize = screenbytes();
    if (pushfilter(f) < 0) return -1;
    int d = propagate(this, f->screenbytes, endfilter() - 1);
    if (d > 0) {
        takefilebytes(this, d);
        makelabel();
        editor->screenvalid = false;
        return endfilter();
    }
    filters.pop_back();
    int back = propagate(this, oldsize, endfilter() - 1);
    if (back > 0)
        takefilebytes(this, back);
    else
        filebytes = -1;
    return -1;
}

int ScreenPart::removelastfilter(const char* wanted) {
    if (filters.empty()) return -1;
    Filter* last = filters.back().get();
    if (wanted && last->label != wanted) return -1;
    if (!last->wantaway()) return -3;
    int old = filebytes;
    std::unique_ptr<Filter> f = std::move(filters.back());
    filters.pop_back();
    int c = propagate(this, f->screenbytes, endfilter() - 1);
    if (c > 0) {
        takefilebytes(this, c);
        if (growsizeup(this, c - old) > 0) {
            makelabel();
            editor->screenvalid = false;
            return 0;
        }
    }
    filters.push_back(std::move(f));
    takefilebytes(this, propagate(this, filters.back()->screenbytes, endfilter() - 1));
    return -2;
}

void ScreenPart::copyfilters(const ScreenPart& other) {
    for (auto& f : other.filters) {
        Filter* g = f->clone();
        g->attach(this);
        filters.emplace_back(g);
    }
}

int growsizeup(ScreenPart* d, int change) {
    for (ScreenPart* x = d; x->parent; x = x->parent) {
        ScreenPart* p = x->parent;
        int old = p->filebytes;
        int r = p->setscreenbytes(p->screenbytes() + change);
        if (r <= 0) {
            p->recompute();
            return -1;
        }
        change = r - old;
    }
    return 1;
}

