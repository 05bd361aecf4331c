// Time_t: time stamps through the C library's time conversions.
#include "datatypes/time_stamp.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Both descriptors descend directly from ScreenPart, so neither datatype counts as a kind of the
// other, although they share all the code below.
const TypeInfo LocalClock::typeinfo = {"TimeLocal", &ScreenPart::typeinfo};
const TypeInfo UtcClock::typeinfo = {"Time_t", &ScreenPart::typeinfo};

int timestampwidth() {
    // localtime_r need not read the time zone settings itself, so they are loaded first.
    tzset();
    time_t t = 947585553;
    tm parts{};
    if (!localtime_r(&t, &parts)) return 25;
    char text[128];
    std::size_t len = strftime(text, sizeof text, timeformat, &parts);
    // The 5 is the room format needs for the year: a blank or minus sign and four digits. The
    // fallback 25 equals the 20 characters timeformat gives with three-letter names, plus 5.
    return len ? static_cast<int>(len) + 5 : 25;
}

template <class Clock>
Time_t<Clock>::Time_t(DatatypeEditor* editor)
    : ScreenPart(editor, timestampwidth(), 0, 8, 0, 0, 1) {}

template <class Clock>
int Time_t<Clock>::setbytes(int n) {
    if (n != 4 && n != 8) return -1;
    int old = screenbytes();
    if (setscreenbytes(n) < 0) {
        // Filters are resized from the last to the first, so some may have taken the new size
        // before one refused. Passing the old size through again brings them back.
        setscreenbytes(old);
        return -1;
    }
    // Returns the datatype-side size, since setscreenbytes gives filebytes, which filters can make
    // different.
    return n;
}

template <class Clock>
int Time_t<Clock>::configure(int flag) {
    // The two arrays run in parallel: a choice's index picks both its label and its size.
    static const char* const labels[] = {"32~bit", "~64bit"};
    static const int sizes[] = {4, 8};
    return editor->sizechoice(this, flag, 2, labels, sizes, 0);
}

template <class Clock>
bool Time_t<Clock>::acceptschar(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == ':' || c == ' ';
}

// Fills the width characters at out with text, padded with blanks.
static void putleft(char* out, int width, const char* text, std::size_t len) {
    std::size_t w = static_cast<std::size_t>(width);
    std::memset(out, ' ', w);
    std::memcpy(out, text, std::min(len, w));
}

template <class Clock>
int Time_t<Clock>::format(const unsigned char* bytes, char* out, int nbytes) {
    if (width <= 0) return 0;
    static const char outofrange[] = "Out of range";
    int n = std::min(nbytes, screenbytes());
    int64_t seconds = 0;
    if (n == 8) {
        uint64_t v = 0;
        // The least significant byte comes first, so the loop starts at byte 7 and shifts each
        // lower byte in.
        for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[i];
        seconds = static_cast<int64_t>(v);
    } else if (n == 4) {
        // The cast makes the whole value unsigned: four FF bytes give 4294967295, not -1, so a
        // 4-byte stamp never shows a time before 1970.
        seconds = static_cast<int64_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                       static_cast<uint32_t>(bytes[3]) << 24);
    } else {
        putleft(out, width, outofrange, sizeof outofrange - 1);
        return -1;
    }
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    if (!Clock::split(&t, &parts)) {
        putleft(out, width, outofrange, sizeof outofrange - 1);
        return -1;
    }
    // Widened before the addition, because tm_year can be close to the largest int.
    int64_t year = static_cast<int64_t>(parts.tm_year) + 1900;
    if (year < -9999 || year > 9999) {
        putleft(out, width, outofrange, sizeof outofrange - 1);
        return -1;
    }
    char text[160];
    std::size_t len = strftime(text, 128, timeformat, &parts);
    int y = static_cast<int>(year);
    // Both forms fill five characters for the accepted years: 2024 gives " 2024" and -44 gives
    // "-0044".
    int k = std::snprintf(text + len, sizeof text - len, y >= 0 ? " %04d" : "%05d", y);
    putleft(out, width, text, len + static_cast<std::size_t>(std::max(k, 0)));
    return 0;
}

template <class Clock>
void Time_t<Clock>::parsefixed(const char* text, unsigned char* out, int n) {
    char buf[256];
    // The item text need not end in a zero, so at most 255 characters are copied and terminated
    // here for strptime.
    std::size_t len = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1));
    std::memcpy(buf, text, len);
    buf[len] = 0;
    buf[strnlen(buf, len)] = 0;
    tm parts{};
    const char* rest = strptime(buf, timeformat, &parts);
    if (!rest) return;
    // The year, read as atoi would but without overflow.
    errno = 0;
    // strtol skips the blanks before the year and gives 0 when no digits follow. The clamp keeps
    // the subtraction of 1900 within an int.
    long year = std::strtol(rest, nullptr, 10);
    year = std::clamp(year, -1000000L, 1000000L);
    parts.tm_year = static_cast<int>(year - 1900);
    // The conversion normalises the fields and ignores the weekday, so Feb 30 in a common year
    // becomes Mar 2.
    time_t t = Clock::join(&parts);
    if (t == static_cast<time_t>(-1)) return;
    int sb = screenbytes();
    if (sb != 4 && sb != 8) return;
    uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(t));
    // Same byte order as format reads; a 4-byte stamp keeps the low 32 bits.
    for (int i = 0; i < sb; ++i, v >>= 8) out[i] = static_cast<unsigned char>(v);
}

// The member bodies are visible only here, so another Clock needs its own line here and an extern
// declaration in the header.
template class Time_t<LocalClock>;
template class Time_t<UtcClock>;
