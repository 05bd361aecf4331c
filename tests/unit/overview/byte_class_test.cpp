// The byte classes of the overview strip, told from the bytes of a region.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "overview/byte_class.h"

namespace {

// Counts the whole buffer in one add before classifying, so the result depends on a single
// ByteCounts that starts empty. An empty vector leaves it without any bytes, which is the unknown
// case below.
ByteClass classOf(const std::vector<unsigned char>& bytes) {
    ByteCounts c;
    c.add(bytes.data(), bytes.size());
    return classify(c);
}

// The generator is seeded by the caller, so a given n and seed yield the same bytes on each run
// and a failure can be repeated. The cast keeps the low eight bits of each number.
std::vector<unsigned char> randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> v(n);
    for (auto& b : v)
        b = static_cast<unsigned char>(rng());
    return v;
}

// Repeats the line and cuts it at exactly n bytes, in mid-line if need be. It holds a tab, a CR LF
// and a bare LF, so control characters that belong to text are counted too.
std::vector<unsigned char> textBytes(size_t n) {
    const std::string line = "The quick brown fox jumps over the lazy dog.\r\n\tIndented line 42;\n";
    std::vector<unsigned char> v;
    while (v.size() < n)
        v.push_back(static_cast<unsigned char>(line[v.size() % line.size()]));
    return v;
}

} // namespace

TEST(ByteClass, RegionsOfEachKind) {
    const std::vector<unsigned char> text = textBytes(8192);
    // A zero after each character makes little-endian UTF-16. Half of these bytes are zero, as in
    // halfrandom, yet this one must come out as text.
    std::vector<unsigned char> utf16;
    for (unsigned char b : textBytes(4096)) {
        utf16.push_back(b);
        utf16.push_back(0);
    }
    // 8192 bytes hold the numbers 0 to 2047, so the upper two bytes of each are zero: 258 is
    // stored as 02 01 00 00.
    std::vector<unsigned char> counting;  // little-endian 32-bit numbers: structure, not noise
    for (uint32_t i = 0; counting.size() < 8192; i++)
        for (int k = 0; k < 4; k++)
            counting.push_back(static_cast<unsigned char>(i >> (8 * k)));
    // 82 of the 8192 bytes are not zero, about one percent, and that is already enough to lose the
    // zero class.
    std::vector<unsigned char> mostlyzero(8192, 0);
    for (size_t i = 0; i < mostlyzero.size(); i += 100)
        mostlyzero[i] = 0x41;
    // 820 of the 8192 bytes become 0x90, enough to lose the text class.
    std::vector<unsigned char> textandbinary = textBytes(8192);
    for (size_t i = 0; i < textandbinary.size(); i += 10)
        textandbinary[i] = 0x90;
    std::vector<unsigned char> textandpadding = textBytes(5000);
    textandpadding.resize(8192, 0);
    std::vector<unsigned char> halfrandom = randomBytes(4096, 3);
    halfrandom.resize(8192, 0);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        ByteClass expected;
    } const cases[] = {
        {"zeros", std::vector<unsigned char>(8192, 0), ByteClass::zero},
        {"one zero byte", {0}, ByteClass::zero},
        {"text", text, ByteClass::text},
        {"UTF-16 text", utf16, ByteClass::text},
        {"text padded with zeros", textandpadding, ByteClass::text},
        {"random 64 KiB", randomBytes(65536, 1), ByteClass::random},
        {"random 4 KiB", randomBytes(4096, 2), ByteClass::random},
        {"random 300 bytes", randomBytes(300, 4), ByteClass::random},
        {"random 40 bytes", randomBytes(40, 5), ByteClass::random},
        {"counting numbers", counting, ByteClass::other},
        {"zeros with a byte every 100", mostlyzero, ByteClass::other},
        {"text with every tenth byte binary", textandbinary, ByteClass::other},
        {"random bytes, then as many zeros", halfrandom, ByteClass::other},
        {"a few bytes", {0x90, 0x91, 0x92}, ByteClass::other},
        {"nothing", {}, ByteClass::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(classOf(c.bytes), c.expected);
    }
}

TEST(ByteClass, HolesCountAsZeros) {
    ByteCounts c;
    // addzeros takes only a length, so a mebibyte of hole needs no buffer. The text added next
    // goes into the same counts: 512 bytes among more than a million zeros end the zero class
    // without making it text.
    c.addzeros(1 << 20);
    EXPECT_EQ(classify(c), ByteClass::zero);
    const std::vector<unsigned char> text = textBytes(512);
    c.add(text.data(), text.size());
    EXPECT_EQ(classify(c), ByteClass::other);
}

TEST(ByteClass, EverySymbolIsItsOwn) {
    // A set drops duplicates, so two classes sharing a symbol would leave fewer than six entries.
    std::set<char> symbols;
    for (ByteClass c : {ByteClass::unknown, ByteClass::zero, ByteClass::text, ByteClass::random,
                        ByteClass::other, ByteClass::unreadable})
        symbols.insert(classsymbol(c));
    EXPECT_EQ(symbols.size(), 6u);
    EXPECT_EQ(classsymbol(ByteClass::zero), ' ');
}
