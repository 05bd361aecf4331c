// Skip: groups of kept bytes with dropped bytes between them.
#include "filters/skip.h"

#include <algorithm>
#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"
#include "datatypes/screen_part.h"
#include "filters/conf_text.h"

static std::string skiplabel(int after, int skip) {
    return std::to_string(after) + "#" + std::to_string(skip);
}

// File-side size of sb datatype bytes, -1 when it leaves the accepted range.
static int skipfilebytes(int sb, int after, int skip) {
    int64_t fb = static_cast<int64_t>(sb) / after * (static_cast<int64_t>(after) + skip);
    return fb > maxitembytes ? -1 : static_cast<int>(fb);
}

Skip::Skip(int screenbytes, int after, int skip)
    : Filter(kindname("Skip"), 0, screenbytes), skip(skip), after(after) {
    label = skiplabel(after, skip);
    if (after < 1 || skip < 0 || screenbytes < after || screenbytes % after != 0 ||
        screenbytes > maxitembytes ||
        (filebytes = skipfilebytes(screenbytes, after, skip)) < 0)
        failed = 1;
}

Filter* Skip::make(int, int screenbytes, const char* conf, ScreenPart*) {
    bool ok1, ok2 = false;
    int32_t after = confdecimal(conf, ok1);
    int32_t skip = 0;
    if (ok1 && *conf == '#') skip = confdecimal(++conf, ok2);
    if (!ok1 || !ok2) return new Skip(screenbytes, 0, -1);
    return new Skip(screenbytes, after, skip);
}

std::string Skip::conf() { return label; }

int Skip::setscreenbytes(int a) {
    if (after <= 0 || skip < 0 || a < after || a % after != 0) return -1;
    int fb = skipfilebytes(a, after, skip);
    if (fb < 0) return -1;
    screenbytes = a;
    filebytes = fb;
    return filebytes;
}

int Skip::setfilebytes(int a) {
    int64_t group = static_cast<int64_t>(after) + skip;
    if (after <= 0 || a < after || skip < 0 || a % group != 0) {
        failed = 1;
        return -1;
    }
    filebytes = a;
    screenbytes = static_cast<int>(a / group * after);
    return screenbytes;
}

Filter* Skip::clone() const {
    Skip* s = new Skip(*this);
    s->owner = nullptr;
    s->label = skiplabel(after, skip);
    return s;
}

int Skip::readfixed(const unsigned char* in, unsigned char* out) {
    std::size_t group = static_cast<std::size_t>(after) + static_cast<std::size_t>(skip);
    for (int g = 0; g < groups(); ++g)
        std::memcpy(out + static_cast<std::size_t>(g) * after, in + g * group,
                    static_cast<std::size_t>(after));
    return screenbytes;
}

int Skip::writefixed(const unsigned char* in, unsigned char* inout) {
    std::size_t group = static_cast<std::size_t>(after) + static_cast<std::size_t>(skip);
    for (int g = 0; g < groups(); ++g)
        std::memmove(inout + g * group, in + static_cast<std::size_t>(g) * after,
                     static_cast<std::size_t>(after));
    return filebytes;
}

bool Skip::equals(Filter* other) {
    auto* s = dynamic_cast<Skip*>(other);
    return s && Filter::equals(other) && after == s->after && skip == s->skip;
}

int Skip::screentofile(int i) {
    if (after <= 0) return i;
    return static_cast<int>(i % after + static_cast<int64_t>(i / after) * (after + skip));
}

int Skip::filetoscreen(int i) {
    int64_t group = static_cast<int64_t>(after) + skip;
    if (after <= 0 || group <= 0) return i;
    return static_cast<int>(after * (i / group) + std::min<int64_t>(after, i % group));
}
