// Building and asking item tables.
#include "search/engines/item_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "datatypes/composed.h"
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

bool ItemTable::matchesfields(const unsigned char* item) const {
    for (const Field& f : fields)
        if (f.table->matches(item + f.offset)) return true;
    return false;
}

bool ItemTable::onlyvalue(unsigned char* pattern) const {
    if (bytes <= 2 || values.size() != 1) return false;
    storevalue(values[0], bytes, pattern);
    return true;
}

// Makes the tables (a friend of ItemTable).
struct ItemTableBuilder {
    static std::unique_ptr<ItemTable> tablefor(ScreenPart& part, const std::string& literal,
                                               bool fold);
    static std::unique_ptr<ItemTable> recordtable(Contains& record, const std::string& literal,
                                                  bool fold);
};

// The tables of a record's members, when every member's text is whole in
// the record's and at least one blank lies between two members' texts (so a
// match lies inside one of them); null otherwise.
std::unique_ptr<ItemTable> ItemTableBuilder::recordtable(Contains& record,
                                                         const std::string& literal, bool fold) {
    if (!record.filters.empty() || record.screenbytes() != record.filebytes) return nullptr;
    auto table = std::make_unique<ItemTable>();
    std::vector<std::pair<int, int>> spans; // the characters each member's text takes
    for (int k = 0; k < int(record.members.size()); ++k) {
        ScreenPart* m = record.members[size_t(k)];
        int co = 0, bo = 0;
        record.memberoffsets(k, co, bo);
        // A member that does not fit is not shown: its place stays blank.
        if (bo < 0 || bo + m->filebytes > record.filebytes || co < 0 ||
            co + m->width > record.width || m->width <= 0)
            continue;
        auto member = tablefor(*m, literal, fold);
        if (!member) return nullptr;
        spans.emplace_back(co, co + m->width);
        table->fields.push_back({bo, std::move(member)});
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first <= spans[i - 1].second) return nullptr; // a match could join two
    return table;
}

std::unique_ptr<ItemTable> builditemtable(ScreenPart& part, const unsigned char* expr,
                                          int32_t length, bool casesensitive) {
    if (!useitemtables || length <= 0 || part.apart < 1) return nullptr;
    std::string literal;
    for (int32_t i = 0; i < length; ++i) {
        if (!ordinary(expr[i])) return nullptr;
        literal += char(folded(expr[i], !casesensitive));
    }
    return ItemTableBuilder::tablefor(part, literal, !casesensitive);
}

// The table of part for a literal, folded already when fold is set.
std::unique_ptr<ItemTable> ItemTableBuilder::tablefor(ScreenPart& part, const std::string& literal,
                                                      bool fold) {
    const int a = part.filebytes;
    if (a <= 0 || part.width <= 0) return nullptr;
    if (a > 2 && part.type() == &Contains::typeinfo) {
        auto table = recordtable(static_cast<Contains&>(part), literal, fold);
        if (table) table->bytes = a;
        return table;
    }
    if (a > 8) return nullptr;
    TextTest test(part, literal, fold);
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
