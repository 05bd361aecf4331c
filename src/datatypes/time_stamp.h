// Time_t shows 32- and 64-bit time stamps (seconds since 1970) as a date and
// a time, in local time ("TimeLocal") or in UTC ("Time_t"). One class
// template, instantiated with a pair of conversions.
#pragma once

#include <ctime>

#include "datatypes/screen_part.h"

// The conversions of one instantiation: seconds to broken-down time and back.
struct LocalClock {
    static const TypeInfo typeinfo;  // "TimeLocal"
    static tm* split(const time_t* t, tm* out) { return localtime_r(t, out); }
    // Leaves daylight saving to the conversion.
    static time_t join(tm* t) {
        t->tm_isdst = -1;
        return mktime(t);
    }
};
struct UtcClock {
    static const TypeInfo typeinfo;  // "Time_t"
    static tm* split(const time_t* t, tm* out) { return gmtime_r(t, out); }
    static time_t join(tm* t) { return timegm(t); }
};

// The date and time part of the text; the year follows it.
inline constexpr const char* timeformat = "%a %b %e %H:%M:%S ";

// Characters of a time stamp's text: strftime of 947585553 with timeformat
// in the current time zone (after tzset), plus 5 for the year.
int timestampwidth();

template <class Clock>
class Time_t : public ScreenPart {
  public:
    // 8 bytes, base 0, apart 1, width timestampwidth().
    explicit Time_t(DatatypeEditor* editor);

    const TypeInfo* type() const override { return &Clock::typeinfo; }
    // 4 or 8: the new size; any other size is refused (-1).
    int setbytes(int n) override;
    int configure(int flag) override;
    ScreenPart* clone() const override { return new Time_t(*this); }
    bool acceptschar(int c) override;
    // A text that does not match, or a time the conversion refuses, leaves
    // the bytes unchanged.
    void parsefixed(const char* text, unsigned char* out, int n) override;
    // "Out of range" (result -1) when the conversion fails or the year is
    // outside -9999..9999.
    int format(const unsigned char* bytes, char* out, int nbytes) override;

  private:
    Time_t(const Time_t&) = default;
};

extern template class Time_t<LocalClock>;
extern template class Time_t<UtcClock>;
