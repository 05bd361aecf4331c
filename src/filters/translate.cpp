// Translate: values shown as labels, labels typed back into values.
#include "filters/translate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datatypes/registry.h"
#include "filters/kinds.h"
#include "datatypes/screen_part.h"
#include "filters/conf_text.h"

uint16_t crc16ccitt(const unsigned char* bytes, std::size_t n) {
    static const auto table = [] {
        std::vector<uint16_t> t(256);
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i << 8;
            for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
            t[i] = static_cast<uint16_t>(c);
        }
        return t;
    }();
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ bytes[i]) & 0xFF]);
    return crc;
}

static int bucketof(const unsigned char* key, std::size_t n) {
    return crc16ccitt(key, n) % ByteStringTable::nbuckets;
}

const std::string* ByteStringTable::find(const unsigned char* key, std::size_t n) const {
    for (const Entry& e : buckets[bucketof(key, n)])
        if (e.key.size() == n && std::memcmp(e.key.data(), key, n) == 0) return &e.value;
    return nullptr;
}

const std::string* ByteStringTable::find(const std::string& key) const {
    return find(reinterpret_cast<const unsigned char*>(key.data()), key.size());
}

void ByteStringTable::set(const std::string& key, const std::string& value) {
    auto& bucket = buckets[bucketof(reinterpret_cast<const unsigned char*>(key.data()), key.size())];
    for (Entry& e : bucket)
        if (e.key == key) {
            e.value = value;
            return;
        }
    bucket.push_back({key, value});
}

Translate::Translate(int filebytes, int screenbytes)
    : Filter(kindname("Translate"), filebytes, screenbytes) {
    label = "Translate";
}

Translate* findtranslate(ScreenPart* d) {
    for (auto& f : d->filters)
        if (auto* t = dynamic_cast<Translate*>(f.get())) return t;
    return nullptr;
}

bool Translate::insertpair(const std::string& lab, const std::string& value) {
    const std::string* v = bylabel.find(lab);
    if (v && *v == value) return true;
    const std::string* l = bybytes.find(value);
    if (l && *l == lab) return true;
    if (lab.size() > static_cast<std::size_t>(maxitembytes) ||
        value.size() > static_cast<std::size_t>(maxitembytes)) {
        failed = 1;
        return false;
    }
    bylabel.set(lab, value);
    bybytes.set(value, lab);
    pairs.emplace_back(lab, value);
    minlabel = std::min(minlabel, static_cast<int32_t>(lab.size()));
    minvalue = std::min(minvalue, static_cast<int32_t>(value.size()));
    screenbytes = std::max(screenbytes, static_cast<int32_t>(lab.size()));
    filebytes = std::max(filebytes, static_cast<int32_t>(value.size()));
    ++npairs;
    return true;
}

bool Translate::setdefault(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(maxitembytes)) {
        failed = 1;
        return false;
    }
    defaulttext = text;
    minlabel = std::min(minlabel, static_cast<int32_t>(text.size()));
    screenbytes = std::max(screenbytes, static_cast<int32_t>(text.size()));
    return true;
}

static void appendhex(std::string& out, const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
}

std::string Translate::conf() {
    confbuf.clear();
    appendhex(confbuf, defaulttext);
    confbuf += ':';
    std::string count(4, 0);
    for (int i = 0; i < 4; ++i) count[i] = static_cast<char>(npairs >> (8 * i));
    appendhex(confbuf, count);
    confbuf += ':';
    for (const auto& [lab, value] : pairs) {
        appendhex(confbuf, lab);
        confbuf += ':';
        appendhex(confbuf, value);
        confbuf += ',';
    }
    return confbuf;
}

int Translate::setfilebytes(int) { return screenbytes; }
int Translate::setscreenbytes(int) { return filebytes; }

Filter* Translate::clone() const {
    Translate* t = new Translate(*this);
    t->owner = nullptr;
    return t;
}

int Translate::read(const unsigned char* in, int& n, unsigned char* out) {
    std::memset(out, ' ', static_cast<std::size_t>(std::max(screenbytes, 0)));
    // No value is longer than filebytes: longer prefixes cannot match.
    int a = std::min(n, filebytes);
    for (; a >= minvalue && a >= 0; --a) {
        if (const std::string* lab = bybytes.find(in, static_cast<std::size_t>(a))) {
            std::memcpy(out, lab->data(), lab->size());
            n = a;
            return screenbytes;
        }
    }
    std::memcpy(out, defaulttext.data(), defaulttext.size());
    n = std::max(std::min(n, minvalue - 1), 0);
    return screenbytes;
}

int Translate::write(const unsigned char* in, int& n, unsigned char* inout) {
    int a = std::min(n, screenbytes);
    int end = -1;
    for (; a >= minlabel && a >= 0; --a) {
        if (const std::string* value = bylabel.find(in, static_cast<std::size_t>(a))) {
            std::memcpy(inout, value->data(), value->size());
            end = a;
            break;
        }
    }
    if (end < 0) end = std::max(std::min(minlabel, n + 1) - 1, 0);
    // The caller advances by n + apart: make it go on at the next non-blank.
    int apart = owner ? owner->apart : 0;
    for (int j = end; j < n; ++j)
        if (in[j] != ' ') {
            n = j - apart;
            break;
        }
    return filebytes;
}

bool Translate::equals(Filter* other) {
    auto* t = dynamic_cast<Translate*>(other);
    return t && Filter::equals(other) && conf() == t->conf();
}

// Decodes the hexadecimal digits in [p, end) into bytes; false for an odd
// count or a character that is no hexadecimal digit.
static bool hexbytes(const char* p, const char* end, std::string& out) {
    out.clear();
    if ((end - p) % 2) return false;
    for (; p < end; p += 2) {
        int hi = hexvalue(static_cast<unsigned char>(p[0]));
        int lo = hexvalue(static_cast<unsigned char>(p[1]));
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi << 4 | lo);
    }
    return true;
}

Filter* Translate::make(int filebytes, int screenbytes, const char* conf, ScreenPart*) {
    Translate* t = new Translate(std::max(filebytes, 0), std::max(screenbytes, 0));
    if (filebytes > maxitembytes || screenbytes > maxitembytes) {
        t->failed = 1;
        return t;
    }
    const char* first = std::strchr(conf, ':');
    const char* second = first ? std::strchr(first + 1, ':') : nullptr;
    std::string text, count;
    if (!second || second - first - 1 > 8 || !hexbytes(conf, first, text) ||
        !hexbytes(first + 1, second, count)) {
        t->failed = 1;
        return t;
    }
    uint32_t announced = 0;
    for (std::size_t i = count.size(); i-- > 0;)
        announced = announced << 8 | static_cast<unsigned char>(count[i]);
    uint32_t found = 0;
    const char* p = second + 1;
    std::string lab, value;
    while (found < announced) {
        const char* colon = std::strchr(p, ':');
        if (!colon) break;
        const char* comma = std::strchr(colon + 1, ',');
        if (!comma) {
            if (found + 1 != announced) break;
            comma = colon + 1 + std::strlen(colon + 1);
        }
        if (!hexbytes(p, colon, lab) || !hexbytes(colon + 1, comma, value)) break;
        if (!t->insertpair(lab, value)) return t;
        ++found;
        p = *comma ? comma + 1 : comma;
    }
    if (!t->setdefault(text)) return t;
    if (found < announced)
        std::fprintf(stderr, "Translate::setconvstr found only %d labels, not %d\n",
                     static_cast<int>(found), static_cast<int>(announced));
    return t;
}
