// Building and asking item tables.
#include "search/engines/item_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "datatypes/digit.h"

bool useitemtables = true;

namespace {

// Values of a larger item enumerated at most.
constexpr uint64_t maxvalues = 1 << 16;
constexpr int filterbits = 16;

// The value of an item of bytes bytes, eight bytes being readable.
uint64_t loadvalue(const unsigned char* item, int bytes) {
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, item, sizeof v);
    } else {
        for (int k = 7; k >= 0; --k)
            v = (v << 8) | item[k];
    }
    return bytes == 8 ? v : v & ((uint64_t(1) << (8 * bytes)) - 1);
}

unsigned filterslot(uint64_t v) {
    return unsigned((v * 0x9E3779B97F4A7C15ull) >> (64 - filterbits));
}

unsigned char folded(unsigned char c, bool fold) {
    return fold && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Characters that stand for themselves wherever they are in an expression
// of the engines' syntax (blanks excluded: they may join two items).
bool ordinary(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c != 0 && std::strchr("-+:,_/#!@%=~<>;'\"&", c));
}

// Tests the text items of part show against the literal.
class TextTest {
  public:
    TextTest(ScreenPart& part, std::string literal, bool fold)
        : part(part), literal(std::move(literal)), fold(fold),
          text(size_t(part.width) + size_t(std::max(part.apart, 0)) + 1) {}
    bool holds(const unsigned char* item) {
        part.formatitems(item, text.data(), part.filebytes);
        for (int i = 0; i < part.width; ++i)
            text[size_t(i)] = char(folded(static_cast<unsigned char>(text[size_t(i)]), fold));
        return std::search(text.begin(), text.begin() + part.width, literal.begin(),
                           literal.end()) != text.begin() + part.width;
    }

  private:
    ScreenPart& part;
    std::string literal;
    bool fold;
    std::vector<char> text;
};

void storevalue(uint64_t v, int bytes, unsigned char* item) {
    for (int k = 0; k < bytes; ++k, v >>= 8)
        item[k] = static_cast<unsigned char>(v);
}

// Every value of an unsigned number whose digits could hold the literal:
// the literal at each place, every digit around it. Empty when there are
// more than maxvalues (or the literal holds a character no digit shows);
// ok tells which.
std::vector<uint64_t> digitcandidates(const Digit& d, const std::string& literal, bool& ok) {
    static const char digitchars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ok = true;
    const int W = d.width, L = int(literal.size()), b = d.base;
    std::vector<uint64_t> out;
    std::vector<int> fixed(static_cast<size_t>(L));
    for (int i = 0; i < L; ++i) {
        const char* at = std::strchr(digitchars, literal[size_t(i)]);
        if (!at || at - digitchars >= b) return out; // no item shows this character
        fixed[size_t(i)] = int(at - digitchars);
    }
    if (L > W) return out;
    const int freecount = W - L;
    unsigned __int128 combos = 1;
    for (int i = 0; i < freecount; ++i)
        if ((combos *= unsigned(b)) > maxvalues) {
            ok = false;
            return out;
        }
    if (combos * unsigned(W - L + 1) > maxvalues) {
        ok = false;
        return out;
    }
    const unsigned __int128 limit = (unsigned __int128)1 << (8 * d.filebytes);
    std::vector<int> digit(static_cast<size_t>(W));
    for (int p = 0; p + L <= W; ++p)
        for (uint64_t c = 0; c < uint64_t(combos); ++c) {
            uint64_t rest = c;
            for (int i = W - 1; i >= 0; --i) {
                if (i >= p && i < p + L) {
                    digit[size_t(i)] = fixed[size_t(i - p)];
                } else {
                    digit[size_t(i)] = int(rest % unsigned(b));
                    rest /= unsigned(b);
                }
            }
            unsigned __int128 v = 0;
            for (int i = 0; i < W && v < limit; ++i)
                v = v * unsigned(b) + unsigned(digit[size_t(i)]);
            if (v < limit) out.push_back(uint64_t(v));
        }
    return out;
}

} // namespace

bool ItemTable::matcheslarge(const unsigned char* item) const {
    const uint64_t v = loadvalue(item, bytes);
    const unsigned slot = filterslot(v);
    if (!((filter[slot >> 6] >> (slot & 63)) & 1)) return false;
    return std::binary_search(values.begin(), values.end(), v);
}

bool ItemTable::onlyvalue(unsigned char* pattern) const {
    if (bytes <= 2 || values.size() != 1) return false;
    storevalue(values[0], bytes, pattern);
    return true;
}

std::unique_ptr<ItemTable> builditemtable(ScreenPart& part, const unsigned char* expr,
                                          int32_t length, bool casesensitive) {
    const int a = part.filebytes;
    if (!useitemtables || length <= 0 || a <= 0 || a > 8 || part.width <= 0 || part.apart < 1)
        return nullptr;
    std::string literal;
    for (int32_t i = 0; i < length; ++i) {
        if (!ordinary(expr[i])) return nullptr;
        literal += char(folded(expr[i], !casesensitive));
    }
    TextTest test(part, literal, !casesensitive);
    auto table = std::make_unique<ItemTable>();
    table->bytes = a;
    unsigned char item[8] = {};
    if (a <= 2) {
        const unsigned count = 1u << (8 * a);
        table->bits.assign(count / 64 + 1, 0);
        for (unsigned v = 0; v < count; ++v) {
            storevalue(v, a, item);
            if (test.holds(item)) table->bits[v >> 6] |= uint64_t(1) << (v & 63);
        }
        return table;
    }
    // Larger items: only an unsigned number read as it stands.
    if (part.type() != &Digit::typeinfo || !part.filters.empty() || part.screenbytes() != a ||
        part.base < 2 || part.base > 36)
        return nullptr;
    bool ok = false;
    std::vector<uint64_t> candidates =
        digitcandidates(static_cast<const Digit&>(part), literal, ok);
    if (!ok) return nullptr;
    for (uint64_t v : candidates) {
        storevalue(v, a, item);
        if (test.holds(item)) table->values.push_back(v);
    }
    std::sort(table->values.begin(), table->values.end());
    table->values.erase(std::unique(table->values.begin(), table->values.end()),
                        table->values.end());
    table->bits.assign((size_t(1) << 16) / 64, 0);
    table->filter.assign((size_t(1) << filterbits) / 64, 0);
    for (uint64_t v : table->values) {
        const unsigned low = unsigned(v & 0xFFFF);
        table->bits[low >> 6] |= uint64_t(1) << (low & 63);
        const unsigned slot = filterslot(v);
        table->filter[slot >> 6] |= uint64_t(1) << (slot & 63);
    }
    return table;
}
