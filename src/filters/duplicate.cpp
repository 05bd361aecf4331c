// Duplicate: several copies of the file bytes on the datatype side.
#include "filters/duplicate.h"

#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"
#include "datatypes/screen_part.h"
#include "filters/conf_text.h"

Duplicate::Duplicate(int screenbytes, int times)
    : Filter(kindname("Duplicate"), 0, screenbytes), times(times) {
    label = "dup " + std::to_string(times);
    checksizes();
}

void Duplicate::checksizes() {
    if (times < 1 || screenbytes < times || screenbytes % times != 0 ||
        screenbytes > maxitembytes) {
        failed = 1;
        return;
    }
    filebytes = screenbytes / times;
}

Filter* Duplicate::make(int, int screenbytes, const char* conf, ScreenPart*) {
    bool ok;
    int32_t times = confdecimal(conf, ok);
    return new Duplicate(screenbytes, ok ? times : 0);
}

std::string Duplicate::conf() { return label.size() > 4 ? label.substr(4) : std::string(); }

int Duplicate::setscreenbytes(int a) {
    if (times <= 0 || a < times || a % times != 0) {
        failed = 1;
        return -1;
    }
    screenbytes = a;
    filebytes = a / times;
    return filebytes;
}

int Duplicate::setfilebytes(int a) {
    if (a < 0 || times <= 0 || static_cast<int64_t>(a) * times > maxitembytes) return -1;
    filebytes = a;
    screenbytes = a * times;
    return screenbytes;
}

Filter* Duplicate::clone() const {
    Duplicate* d = new Duplicate(*this);
    d->owner = nullptr;
    d->label = "dup " + std::to_string(times);
    d->failed = 0;
    d->checksizes();
    return d;
}

int Duplicate::readfixed(const unsigned char* in, unsigned char* out) {
    if (times < 1) return 0;
    for (int k = 0; k < times; ++k)
        std::memcpy(out + static_cast<std::ptrdiff_t>(k) * filebytes, in,
                    static_cast<std::size_t>(filebytes));
    return screenbytes;
}

int Duplicate::writefixed(const unsigned char* in, unsigned char* inout) {
    if (times < 1) return 0;
    std::size_t n = static_cast<std::size_t>(filebytes);
    const unsigned char* chosen = in + static_cast<std::ptrdiff_t>(times - 1) * filebytes;
    for (int k = 0; k + 1 < times; ++k) {
        const unsigned char* copy = in + static_cast<std::ptrdiff_t>(k) * filebytes;
        if (std::memcmp(copy, inout, n) != 0) {
            chosen = copy;
            break;
        }
    }
    std::memmove(inout, chosen, n);
    return filebytes;
}

bool Duplicate::equals(Filter* other) {
    auto* d = dynamic_cast<Duplicate*>(other);
    return d && Filter::equals(other) && times == d->times;
}

int Duplicate::screentofile(int i) { return filebytes > 0 ? i % filebytes : 0; }
int Duplicate::filetoscreen(int i) { return i; }
