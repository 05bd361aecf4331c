// The inspector's fields through the datatypes of the columns. The datatypes
// belong to an editor of their own that draws nothing and ignores their
// requests for a new layout, so that reading values never disturbs the
// editor whose bytes they read.
#include "editor/inspector_fields.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "datatypes/digit.h"
#include "datatypes/floating.h"
#include "datatypes/signed.h"
#include "datatypes/time_stamp.h"
#include "datatypes/unicode.h"
#include "filters/reverse.h"

namespace {

constexpr int utf8width = 11; // "U+10FFFF" after a character of two cells

// Filled in by inspectorfields() with the time stamps' width.
InspectorField fieldtable[] = {
    {"u8", "u8", FieldKind::unsignednumber, 1, false, 3},
    {"s8", "s8", FieldKind::signednumber, 1, false, 4},
    {"u16 le", "u16", FieldKind::unsignednumber, 2, false, 5},
    {"u16 be", "u16", FieldKind::unsignednumber, 2, true, 5},
    {"s16 le", "s16", FieldKind::signednumber, 2, false, 6},
    {"s16 be", "s16", FieldKind::signednumber, 2, true, 6},
    {"u32 le", "u32", FieldKind::unsignednumber, 4, false, 10},
    {"u32 be", "u32", FieldKind::unsignednumber, 4, true, 10},
    {"s32 le", "s32", FieldKind::signednumber, 4, false, 11},
    {"s32 be", "s32", FieldKind::signednumber, 4, true, 11},
    {"u64 le", "u64", FieldKind::unsignednumber, 8, false, 20},
    {"u64 be", "u64", FieldKind::unsignednumber, 8, true, 20},
    {"s64 le", "s64", FieldKind::signednumber, 8, false, 20},
    {"s64 be", "s64", FieldKind::signednumber, 8, true, 20},
    {"f32 le", "f32", FieldKind::floating, 4, false, 13},
    {"f32 be", "f32", FieldKind::floating, 4, true, 13},
    {"f64 le", "f64", FieldKind::floating, 8, false, 23},
    {"f64 be", "f64", FieldKind::floating, 8, true, 23},
    {"time32", "time32", FieldKind::time, 4, false, 0},
    {"time64", "time64", FieldKind::time, 8, false, 0},
    {"utf8", "utf8", FieldKind::utf8, 4, false, utf8width},
};
constexpr int fieldcount = sizeof fieldtable / sizeof fieldtable[0];

// The editor the field datatypes belong to: no screen, no file, no dialogs.
class QuietEditor : public DatatypeEditor {
  public:
    int64_t filesize() const override { return 0; }
    bool inselection(int64_t) const override { return false; }
    void writescreen(int64_t, const unsigned char*, int) override {}
    void advanceaftertyping() override {}
    int computebytesperline() override { return 1; }
    void redraw() override {}
    void gotooffset(int64_t) override {}
    void message(const char*) override {}
    void bell() override {}
    void putcells(int, int, const char*, int, DrawElement) override {}
    int bytesbasedialog(ScreenPart*, int) override { return 0; }
    int asciidialog(Ascii*, int) override { return 0; }
    int emptydialog(Empty*, int) override { return 0; }
    int bitflagsdialog(BitFlags*, int) override { return 0; }
    int sizechoice(ScreenPart*, int, int, const char* const[], const int[], int) override {
        return 0;
    }
    int promptLine(const char*, char*, int, int) override { return -1; }
};

QuietEditor& quieteditor() {
    static QuietEditor e;
    return e;
}

std::unique_ptr<ScreenPart> makedatatype(const InspectorField& f) {
    DatatypeEditor* e = &quieteditor();
    std::unique_ptr<ScreenPart> d;
    switch (f.kind) {
    case FieldKind::unsignednumber:
        d = std::make_unique<Digit>(e, 10, f.bytes);
        break;
    case FieldKind::signednumber:
        d = std::make_unique<Signed>(e);
        d->setbytes(f.bytes);
        break;
    case FieldKind::floating:
        d = std::make_unique<Float>(e);
        d->setbytes(f.bytes);
        break;
    case FieldKind::time:
        d = std::make_unique<Time_t<UtcClock>>(e);
        d->setbytes(f.bytes);
        break;
    case FieldKind::utf8:
        return nullptr;
    }
    if (f.bigendian) d->addfilter(new Reverse(f.bytes, 1));
    return d;
}

// The datatype of each field (none for utf8), made once.
ScreenPart* datatypeof(int i) {
    static const std::vector<std::unique_ptr<ScreenPart>> all = [] {
        std::vector<std::unique_ptr<ScreenPart>> v;
        for (const InspectorField& f : inspectorfields())
            v.push_back(makedatatype(f));
        return v;
    }();
    return all[static_cast<std::size_t>(i)].get();
}

// The datatype's text of the bytes, without the blanks around it.
std::string formatted(ScreenPart* d, const unsigned char* bytes) {
    std::vector<char> text(static_cast<std::size_t>(d->width) + 1, 0);
    d->formatitem(bytes, text.data());
    std::string s(text.data(), static_cast<std::size_t>(d->width));
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A number as the columns write it, without the zeros that pad it to the
// column's width: "00255" is 255, "-0000000001" is -1, "0000001.5" is 1.5.
// The sign place of a positive Signed is one of those zeros.
std::string withoutpadding(const std::string& s) {
    std::size_t i = 0;
    std::string sign;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++];
    while (i + 1 < s.size() && s[i] == '0' && std::isdigit(static_cast<unsigned char>(s[i + 1])))
        ++i;
    std::string digits = s.substr(i);
    if (digits == "0" || digits.empty()) return digits.empty() ? s : "0";
    return sign == "+" ? digits : sign + digits;
}

// Runs of blanks made one: the time stamps pad the day and the year.
std::string singleblanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
}

std::string utf8text(const unsigned char* bytes, int available, int& cells) {
    static const char noprint = Unicode(&quieteditor(), UnicodeEncoding::utf8).noprint;
    const DecodedChar c = decodechar(UnicodeEncoding::utf8, bytes, available, 0);
    if (!c.valid) {
        cells = 1;
        return std::string(1, noprint);
    }
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c.cp));
    const int glyph = glyphcells(c.cp);
    cells = (glyph > 0 ? glyph : 1) + static_cast<int>(std::strlen(code));
    std::string shown = glyph > 0 ? std::string(reinterpret_cast<const char*>(bytes),
                                                static_cast<std::size_t>(c.len))
                                  : std::string(1, noprint);
    return shown + code;
}

} // namespace

std::span<const InspectorField> inspectorfields() {
    static const bool widened = [] {
        for (InspectorField& f : fieldtable)
            if (f.kind == FieldKind::time) f.width = timestampwidth();
        return true;
    }();
    (void)widened;
    return {fieldtable, static_cast<std::size_t>(fieldcount)};
}

std::string inspectortext(int i, const unsigned char* bytes, int available, int& cells) {
    const InspectorField& f = inspectorfields()[static_cast<std::size_t>(i)];
    std::string text;
    if (f.kind == FieldKind::utf8) {
        if (available > 0) return utf8text(bytes, std::min(available, f.bytes), cells);
        text = "-";
    } else if (available < f.bytes) {
        text = "-";
    } else if (f.kind == FieldKind::time) {
        text = singleblanks(formatted(datatypeof(i), bytes));
    } else {
        text = withoutpadding(formatted(datatypeof(i), bytes));
    }
    cells = static_cast<int>(text.size());
    return text;
}

namespace {

ParsedValue refused(std::string why) {
    ParsedValue v;
    v.error = std::move(why);
    return v;
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Parses through the datatype and its filters into out, which holds the
// current bytes; false unless the whole text was taken.
bool parsewhole(ScreenPart* d, const std::string& text, unsigned char* out) {
    int n = static_cast<int>(text.size());
    return d->parseitem(text.c_str(), out, n) > 0 && n == static_cast<int>(text.size());
}

ParsedValue parseinteger(int i, const InspectorField& f, const std::string& text,
                         const unsigned char* current) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    const bool alldigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    if (!alldigits || (negative && f.kind == FieldKind::unsignednumber))
        return refused(std::string("Not a ") + f.name + " value: " + text);
    ParsedValue v;
    std::memcpy(v.out, current, static_cast<std::size_t>(f.bytes));
    ScreenPart* d = datatypeof(i);
    // The parsers keep the low bytes of a number too large for the item:
    // the value read back differs from the one typed.
    if (!parsewhole(d, text, v.out) || withoutpadding(formatted(d, v.out)) != withoutpadding(text))
        return refused(std::string("Out of range for ") + f.name + ": " + text);
    v.count = f.bytes;
    return v;
}

bool saysinfinity(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("inf") != std::string::npos;
}

ParsedValue parsefloat(int i, const InspectorField& f, const std::string& text,
                       const unsigned char* current) {
    // The datatype reads a number at the start of the text ("1.5x" as
    // 1.5): the whole text must be one.
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    ParsedValue v;
    std::memcpy(v.out, current, static_cast<std::size_t>(f.bytes));
    ScreenPart* d = datatypeof(i);
    if (*end != 0 || !parsewhole(d, text, v.out))
        return refused(std::string("Not a ") + f.name + " value: " + text);
    // A finite number past the largest the size holds is read as infinity.
    unsigned char native[8];
    std::memcpy(native, v.out, static_cast<std::size_t>(f.bytes));
    if (f.bigendian) reorderbytes(native, native, f.bytes, 1);
    float single;
    double twice;
    std::memcpy(&single, native, sizeof single);
    std::memcpy(&twice, native, sizeof twice);
    const bool infinite = f.bytes == 4 ? std::isinf(single) : std::isinf(twice);
    if (infinite && !saysinfinity(text))
        return refused(std::string("Out of range for ") + f.name + ": " + text);
    v.count = f.bytes;
    return v;
}

// Times are read by the 64-bit datatype, which leaves the bytes alone when
// the text is no time: two different starting bytes tell that apart.
ParsedValue parsetime(const InspectorField& f, const std::string& text) {
    static Time_t<UtcClock> reader(&quieteditor());
    unsigned char a[8], b[8];
    std::memset(a, 0x00, sizeof a);
    std::memset(b, 0xFF, sizeof b);
    reader.parsefixed(text.c_str(), a, static_cast<int>(text.size()));
    reader.parsefixed(text.c_str(), b, static_cast<int>(text.size()));
    if (std::memcmp(a, b, sizeof a) != 0)
        return refused(std::string("Not a time (Thu Jan 1 00:00:00 1970): ") + text);
    int64_t seconds = 0;
    for (int k = 7; k >= 0; --k)
        seconds = static_cast<int64_t>(static_cast<uint64_t>(seconds) << 8 | a[k]);
    char shown[64];
    const bool fits =
        f.bytes == 8 ? reader.format(a, shown, 8) == 0 : seconds >= 0 && seconds <= 0xFFFFFFFFll;
    if (!fits) return refused(std::string("Out of range for ") + f.name + ": " + text);
    ParsedValue v;
    std::memcpy(v.out, a, static_cast<std::size_t>(f.bytes));
    v.count = f.bytes;
    return v;
}

// One character as typed (its UTF-8 bytes) or as a code point: U+20AC.
ParsedValue parsecharacter(const std::string& text) {
    char32_t cp = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const DecodedChar c =
        decodechar(UnicodeEncoding::utf8, bytes, static_cast<int>(text.size()), 0);
    if (c.valid && c.len == static_cast<int>(text.size())) {
        cp = c.cp;
    } else if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+' &&
               text.size() <= 10 &&
               text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos) {
        cp = static_cast<char32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
    } else {
        return refused("Not one character or U+code: " + text);
    }
    ParsedValue v;
    v.count = encodechar(UnicodeEncoding::utf8, cp, v.out);
    if (v.count == 0) return refused("No UTF-8 character: " + text);
    return v;
}

} // namespace

ParsedValue parseinspectortext(int i, const std::string& typed, const unsigned char* current) {
    const InspectorField& f = inspectorfields()[static_cast<std::size_t>(i)];
    const std::string text =
        f.kind == FieldKind::utf8 && trimmed(typed).empty() ? typed : trimmed(typed);
    if (text.empty()) return refused(std::string("No ") + f.name + " value typed");
    switch (f.kind) {
    case FieldKind::unsignednumber:
    case FieldKind::signednumber:
        return parseinteger(i, f, text, current);
    case FieldKind::floating:
        return parsefloat(i, f, text, current);
    case FieldKind::time:
        return parsetime(f, text);
    case FieldKind::utf8:
        return parsecharacter(text);
    }
    return refused("");
}
