// Time_t against known dates and an independent conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

#include "datatypes/time_stamp.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

// Sets TZ for one test and puts the old value back.
class TimeZone {
  public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. tzset makes the C library take up the new zone, which localtime_r need not do by
    // itself.
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        had = old != nullptr;
        if (had) saved = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that was not set before is removed again, not left behind with some value. The
    // second tzset keeps the test's zone from leaking into later tests.
    ~TimeZone() {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool had;
    std::string saved;
};

// The text an independent conversion gives: broken-down time by the given
// function, the date by strftime, the year by hand.
std::string oracle(int64_t t, bool utc) {
    time_t tt = static_cast<time_t>(t);
    tm parts{};
    // The conversion returns null when the year does not fit into tm, and the oracle then gives no
    // text.
    if (!(utc ? gmtime_r(&tt, &parts) : localtime_r(&tt, &parts))) return "";
    char text[64];
    // %e pads the day with a blank, as in "Jan  1", so this part is 19 characters long.
    std::size_t n = strftime(text, sizeof text, "%a %b %e %H:%M:%S", &parts);
    char year[16];
    std::snprintf(year, sizeof year, "%d", std::abs(parts.tm_year + 1900));
    std::string y = year;
    // The sign is kept apart from the zero-padded year: year -1 gives "0001" here and " -0001" in
    // the result. With 19 characters before it, the text is 19 + 2 + 4 = 25 long, the column's
    // width.
    y.insert(0, 4 - std::min<std::size_t>(y.size(), 4), '0');
    return std::string(text, n) + (parts.tm_year + 1900 < 0 ? " -" : "  ") + y;
}

TEST(Time, KnownValues) {
    TimeZone tz("UTC");
    FakeEditor e;
    Time_t<UtcClock> t(&e);
    EXPECT_STREQ(t.type()->name, "Time_t");
    EXPECT_EQ(t.width, 25);
    EXPECT_EQ(t.filebytes, 8);
    EXPECT_EQ(formatbytes(&t, lebytes(0, 8)), "Thu Jan  1 00:00:00  1970");
    EXPECT_EQ(formatbytes(&t, lebytes(947585553, 8)), "Tue Jan 11 10:12:33  2000");
    // In 8 bytes the stamp is signed, so all bits set is the second before 1970.
    EXPECT_EQ(formatbytes(&t, lebytes(static_cast<uint64_t>(-1), 8)), "Wed Dec 31 23:59:59  1969");
    // Year -1 and year 0 (1 BC) are shown with five characters.
    EXPECT_EQ(formatbytes(&t, lebytes(static_cast<uint64_t>(INT64_C(-62198755200)), 8)),
              "Fri Jan  1 00:00:00 -0001");
    EXPECT_EQ(formatbytes(&t, lebytes(static_cast<uint64_t>(INT64_C(-62167219200)), 8)),
              "Sat Jan  1 00:00:00  0000");
    EXPECT_EQ(t.setbytes(4), 4);
    // A 4-byte stamp is unsigned: FF FF FF FF lies in 2106, not in 1969.
    EXPECT_EQ(formatbytes(&t, lebytes(0xFFFFFFFFu, 4)), "Sun Feb  7 06:28:15  2106");
    // 80000000 is one second past the largest signed 32-bit stamp, and the unsigned reading simply
    // goes on.
    EXPECT_EQ(formatbytes(&t, lebytes(0x80000000u, 4)), "Tue Jan 19 03:14:08  2038");
}

TEST(Time, OutOfRange) {
    TimeZone tz("UTC");
    FakeEditor e;
    Time_t<UtcClock> t(&e);
    std::string out(25, '?');
    // The first value is the start of year 10000 and the last is the second before year -9999, so
    // the years shown have at most four digits.
    for (int64_t v : {INT64_C(253402300800), INT64_MAX, INT64_MIN, INT64_C(-377705116801)}) {
        Bytes b = lebytes(static_cast<uint64_t>(v), 8);
        EXPECT_EQ(t.format(b.data(), out.data(), 8), -1) << v;
        // The message is padded with blanks to all 25 characters, although format returns -1.
        EXPECT_EQ(out, "Out of range" + std::string(13, ' '));
    }
    Bytes last = lebytes(static_cast<uint64_t>(INT64_C(253402300799)), 8);
    EXPECT_EQ(formatbytes(&t, last), "Fri Dec 31 23:59:59  9999");
}

TEST(Time, MatchesAnIndependentConversion) {
    std::mt19937_64 rng(3);
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata", "EST5EDT"}) {
        TimeZone tz(zone);
        FakeEditor e;
        Time_t<UtcClock> utc(&e);
        Time_t<LocalClock> local(&e);
        for (int k = 0; k < 300; ++k) {
            // Subtracting 2^37 from a value below 2^38 gives stamps up to about 4355 years either
            // side of 1970. That covers negative years and stays within the four-digit range.
            int64_t v = static_cast<int64_t>(rng() % (INT64_C(1) << 38)) - (INT64_C(1) << 37);
            Bytes b = lebytes(static_cast<uint64_t>(v), 8);
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(v));
            ASSERT_EQ(formatbytes(&utc, b), oracle(v, true));
            // The local text is only compared, not read back, because an hour repeated at the end
            // of summer time would fit two stamps.
            ASSERT_EQ(formatbytes(&local, b), oracle(v, false));
            // The shown text reads back to the same stamp.
            EXPECT_EQ(parsebytes(&utc, formatbytes(&utc, b), {}), b);
        }
    }
}

TEST(Time, LocalTimeReadsBackOutsideTheAmbiguousHour) {
    TimeZone tz("Europe/Berlin");
    FakeEditor e;
    Time_t<LocalClock> t(&e);
    EXPECT_STREQ(t.type()->name, "TimeLocal");
    // Winter and summer time.
    for (int64_t v : {INT64_C(947585553), INT64_C(1751371200), INT64_C(0)}) {
        Bytes b = lebytes(static_cast<uint64_t>(v), 8);
        EXPECT_EQ(parsebytes(&t, formatbytes(&t, b), {}), b) << formatbytes(&t, b);
    }
    EXPECT_EQ(formatbytes(&t, lebytes(0, 8)), "Thu Jan  1 01:00:00  1970");
}

TEST(Time, TextsThatDoNotMatchLeaveTheBytes) {
    TimeZone tz("UTC");
    FakeEditor e;
    // With TZ set to UTC, local texts equal UTC texts, so the expected stamps need no offset.
    Time_t<LocalClock> t(&e);
    Bytes start = lebytes(12345, 8);
    // The texts fail in different ways: nothing to read, missing fields, an unknown month, and a
    // day or hour out of range.
    for (const char* text : {"", "hello", "Thu Jan 1970", "Thu Xyz  1 00:00:00  1970",
                             "Thu Jan 32 00:00:00  1970", "Thu Jan  1 25:00:00  1970"})
        EXPECT_EQ(parsebytes(&t, text, start), start) << text;
    // A 4-byte stamp takes the low four bytes.
    t.setbytes(4);
    EXPECT_EQ(parsebytes(&t, "Sun Feb  7 06:28:15  2106", {}), lebytes(0xFFFFFFFFu, 4));
}

TEST(Time, SizesAndCharacters) {
    FakeEditor e;
    Time_t<UtcClock> t(&e);
    for (int bad : {-1, 0, 1, 2, 3, 5, 7, 16}) {
        EXPECT_EQ(t.setbytes(bad), -1) << bad;
        // A refused size leaves the initial 8 bytes in force.
        EXPECT_EQ(t.screenbytes(), 8);
    }
    EXPECT_EQ(t.setbytes(4), 4);
    EXPECT_EQ(t.setbytes(8), 8);
    for (int c : {'a', 'Z', '0', ':', ' '}) EXPECT_TRUE(t.acceptschar(c));
    // The minus is refused although negative years are shown with one.
    for (int c : {'-', '/', '.', '\t'}) EXPECT_FALSE(t.acceptschar(c));
}

}  // namespace
