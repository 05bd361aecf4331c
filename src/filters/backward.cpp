// Backward: another filter run the other way round.
#include "filters/backward.h"

#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"

const char backwardhelp[] =
    "Adds the backward filter.\nThis filter tries to reverse the direction of the last applied "
    "filter.\n\nplugin backward";

// Nesting of Backward conf texts ("Backward:Backward:...") that make accepts;
// deeper texts are failed so that a hostile datatype file cannot exhaust the
// stack.
static constexpr int maxnesting = 16;

// Takes ownership of f. A null or failed f still gives an object, marked failed, so callers must
// check for that.
Backward::Backward(Filter* f) : Filter(kindname("Backward"), 0, 0), inner(f) {
    if (!inner || inner->isfailed()) {
        failed = 1;
        label = "Backward()";
        return;
    }
    takeinner();
}

// The inner filter is cloned, so the copies share no state; the copy has no owner until attach
// sets one.
Backward::Backward(const Backward& other) : Filter(other), inner(other.inner ? other.inner->clone() : nullptr) {
    owner = nullptr;
}

void Backward::takeinner() {
    // The sides swap: an inner filter turning 3 file bytes into 4 screen bytes gives 4 file bytes
    // and 3 screen bytes here.
    filebytes = inner->screenbytes;
    screenbytes = inner->filebytes;
    label = "Backward(" + inner->label + ")";
}

Filter* Backward::make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner) {
    // Static because the recursion passes through the constructor found by name, which has no
    // parameter for the depth.
    static int depth = 0;
    const char* colon = std::strchr(conf, ':');
    FilterConstructor make = colon ? findfilter(conf, static_cast<int>(colon - conf)) : nullptr;
    Filter* f = nullptr;
    if (make && depth < maxnesting) {
        ++depth;
        // The name before the first colon picks the inner filter and the rest is its own conf. The
        // sizes are passed swapped.
        f = make(screenbytes, filebytes, colon + 1, owner);
        --depth;
    }
    // A failure deep in the nesting climbs through here: each level drops its failed inner filter
    // and becomes a failed Backward itself.
    if (f && f->isfailed()) {
        delete f;
        f = nullptr;
    }
    return new Backward(f);
}

int Backward::attach(ScreenPart* d) {
    owner = d;
    if (inner) inner->attach(d);
    return 0;
}

std::string Backward::conf() {
    // Writes the form that make splits at the first colon.
    confbuf = inner ? std::string(inner->name) + ":" + inner->conf() : std::string();
    return confbuf;
}

int Backward::setscreenbytes(int a) {
    if (!inner) return -1;
    // The screen side here is the inner filter's file side. On refusal the sizes stay as they
    // were; otherwise both are read back, as the inner filter decides them.
    if (inner->setfilebytes(a) < 0) return -1;
    filebytes = inner->screenbytes;
    screenbytes = inner->filebytes;
    return filebytes;
}

int Backward::setfilebytes(int a) {
    if (!inner) return -1;
    if (inner->setscreenbytes(a) < 0) return -1;
    filebytes = inner->screenbytes;
    screenbytes = inner->filebytes;
    return screenbytes;
}

Filter* Backward::clone() const { return new Backward(*this); }

int Backward::readfixed(const unsigned char* in, unsigned char* out) {
    // Reading runs the inner filter's write direction; without an inner filter nothing is
    // converted and the result is 0.
    return inner ? inner->writefixed(in, out) : 0;
}

int Backward::writefixed(const unsigned char* in, unsigned char* inout) {
    return inner ? inner->readfixed(in, inout) : 0;
}

bool Backward::equals(Filter* other) {
    auto* b = dynamic_cast<Backward*>(other);
    if (!b || !Filter::equals(other)) return false;
    // Two filters without an inner one are equal; one with and one without are not.
    if (!inner || !b->inner) return !inner && !b->inner;
    return inner->equals(b->inner.get());
}

// Positions map through the inner filter's opposite mapping, or stay unchanged without one.
int Backward::screentofile(int i) { return inner ? inner->filetoscreen(i) : i; }
int Backward::filetoscreen(int i) { return inner ? inner->screentofile(i) : i; }
