// The base behaviour of Filter.
#include "datatypes/filter.h"

#include <cstdint>

// Supplies the defaults a filter subclass can build on. The length-taking read and write ignore
// their length and forward to the fixed-size hooks, which do nothing here, so a subclass can
// override either pair.
int Filter::attach(ScreenPart* d) {
    owner = d;
    return 0;
}

std::string Filter::conf() { return std::string(); }

int Filter::read(const unsigned char* in, int&, unsigned char* out) { return readfixed(in, out); }

int Filter::write(const unsigned char* in, int&, unsigned char* inout) {
    return writefixed(in, inout);
}

int Filter::readfixed(const unsigned char*, unsigned char*) { return 0; }
int Filter::writefixed(const unsigned char*, unsigned char*) { return 0; }

bool Filter::equals(Filter* other) {
    return other && label == other->label && screenbytes == other->screenbytes &&
           filebytes == other->filebytes;
}

int Filter::screentofile(int i) {
    // Without this test an unset size would divide by zero.
    if (screenbytes == 0) return i;
    // The 64-bit product keeps a large index from overflowing; with filebytes 4 and screenbytes 2,
    // index 3 gives 3 * 4 / 2 = 6.
    return static_cast<int>(static_cast<int64_t>(i) * filebytes / screenbytes);
}

int Filter::filetoscreen(int i) {
    if (filebytes == 0) return i;
    return static_cast<int>(static_cast<int64_t>(i) * screenbytes / filebytes);
}
