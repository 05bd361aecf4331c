// Xor: combining the bytes of an item with a repeated key.
#include "filters/xor.h"

#include <cstdio>

#include "datatypes/registry.h"
#include "datatypes/screen_part.h"
#include "filters/conf_text.h"
#include "filters/filter_chain.h"
#include "filters/kinds.h"

namespace {

// "xor " and the key in hex; keys longer than 8 bytes show their first 8 and
// "..", so the datatype's label stays readable.
std::string keylabel(const std::vector<unsigned char>& key) {
    std::string label = "xor ";
    char digits[3];
    for (std::size_t i = 0; i < key.size() && i < 8; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", key[i]);
        label += digits;
    }
    if (key.size() > 8) label += "..";
    return label;
}

// The key index starts at 0 on each call, so every item begins with the first key byte: with key
// 12 34, an item of 5 bytes uses 12 34 12 34 12. Wrapping j by hand avoids a division per byte. An
// empty key returns at once and leaves out untouched.
void combine(const unsigned char* in, unsigned char* out, int n, const std::vector<unsigned char>& key) {
    const std::size_t k = key.size();
    if (k == 0) return;
    for (int i = 0, j = 0; i < n; ++i) {
        out[i] = static_cast<unsigned char>(in[i] ^ key[static_cast<std::size_t>(j)]);
        if (static_cast<std::size_t>(++j) == k) j = 0;
    }
}

}  // namespace

// Blanks are skipped only before a pair, so "12 34" and "1234" give the same two bytes while "1 2"
// is refused.
bool parsexorkey(const char* text, std::vector<unsigned char>& key) {
    key.clear();
    if (!text) return false;
    for (const char* p = text;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        int high = hexvalue(static_cast<unsigned char>(p[0]));
        // The second digit is read only after a valid first one, so the scan never passes the
        // terminator.
        int low = high < 0 ? -1 : hexvalue(static_cast<unsigned char>(p[1]));
        // The size is tested before the byte is added: 256 pairs are accepted and the 257th is
        // refused.
        if (low < 0 || key.size() == maxxorkey) return false;
        key.push_back(static_cast<unsigned char>(high * 16 + low));
        p += 2;
    }
    return !key.empty();
}

Xor::Xor(int size, std::vector<unsigned char> k) : Filter(kindname("Xor"), size, size), key(std::move(k)) {
    label = keylabel(key);
    if (key.empty() || key.size() > maxxorkey || size < 1 || size > maxitembytes) failed = 1;
}

Filter* Xor::make(int filebytes, int, const char* conf, ScreenPart*) {
    std::vector<unsigned char> key;
    // A refused text may leave the pairs before the bad one in key; "12 3g" leaves 12, which must
    // not be used as the key.
    if (!parsexorkey(conf, key)) key.clear();  // an empty key fails the filter
    return new Xor(filebytes, std::move(key));
}

// Writes the whole key, unlike the shortened label, and without blanks, in a form parsexorkey
// reads back to the same bytes.
std::string Xor::conf() {
    std::string text;
    char digits[3];
    for (unsigned char b : key) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

int Xor::setfilebytes(int n) {
    // Checked before anything is assigned, so a refused size leaves both sizes as they were.
    if (n < 1 || n > maxitembytes) return -1;
    filebytes = screenbytes = n;
    return n;
}

int Xor::setscreenbytes(int n) { return setfilebytes(n); }

Filter* Xor::clone() const {
    Xor* x = new Xor(*this);
    // The copy constructor also copies the owner pointer, which belongs to the original only.
    x->owner = nullptr;
    return x;
}

int Xor::readfixed(const unsigned char* in, unsigned char* out) {
    combine(in, out, screenbytes, key);
    return screenbytes;
}

int Xor::writefixed(const unsigned char* in, unsigned char* inout) {
    combine(in, inout, filebytes, key);
    return filebytes;
}

// Null or another kind of filter makes the cast give null and so compares unequal.
bool Xor::equals(Filter* other) {
    auto* x = dynamic_cast<Xor*>(other);
    return x && x->key == key && x->filebytes == filebytes && x->screenbytes == screenbytes;
}

int addxorapply(DatatypeEditor* e, const char* keytext) {
    std::vector<unsigned char> key;
    if (!parsexorkey(keytext, key)) {
        e->bell();
        e->messagef("The key should be 1 to %d bytes in hex, such as 5a or 12 34", maxxorkey);
        return 1;
    }
    ScreenPart* column = e->activecolumn();
    int co, bo;
    ScreenPart* d = column ? column->leafat(co, bo, column->pos) : nullptr;
    if (!d) {
        e->bell();
        e->message("Strange subpart");
        return -1;
    }
    // The item size is taken from the datatype's screenbytes, and the key is moved into the
    // filter, so it is empty from here on.
    if (addfilteratcursor(e, new Xor(d->screenbytes(), std::move(key))) <= 0) {
        e->bell();
        e->message("Can't add the xor filter here");
        return -1;
    }
    e->screenvalid = false;
    return 0;
}
