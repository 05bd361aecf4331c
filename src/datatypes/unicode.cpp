// Unicode text: UTF-8 and UTF-16 in either byte order.
#include "datatypes/unicode.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "datatypes/scratch.h"

// Maps the bytes of an item to screen cells and back, one cell per byte. Everything rests on
// decodechar and encodechar, which pick UTF-8 or UTF-16 by the item's encoding. format puts one
// ASCII or noprint character on a character's first cell, parse turns such text back into bytes,
// and putitemcells replaces the noprint cells of displayable characters by their glyphs when
// drawing. putkey gets a typed UTF-8 character one byte per call, so typed, typedcount and typedat
// carry the unfinished one between calls. Each decode passes over at least one byte, which keeps
// the loops moving on broken input.
const TypeInfo Unicode::typeinfo = {"Unicode", &ScreenPart::typeinfo};
const TypeInfo Unicode::utf8info = {"UTF-8", &Unicode::typeinfo};
const TypeInfo Unicode::utf16leinfo = {"UTF-16LE", &Unicode::typeinfo};
const TypeInfo Unicode::utf16beinfo = {"UTF-16BE", &Unicode::typeinfo};

namespace {

// Bytes of the UTF-8 sequence a lead byte begins; 0 for a byte that begins none.
int utf8length(unsigned char b) {
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could begin only overlong forms, and a
    // lead above 0xF4 would pass U+10FFFF; all of these give 0.
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// A failed decode returns the default DecodedChar, whose len is 1, so after a broken sequence the
// caller tries the very next byte as a new start.
DecodedChar decodeutf8(const unsigned char* bytes, int n, int i) {
    const int len = utf8length(bytes[i]);
    if (len == 0 || i + len > n) return {};
    // The mask keeps the payload bits of the lead byte: for len 3 it is 0x0F, so E2 82 AC gives 2,
    // then 0x82, then 0x20AC. For len 1 it would lose bit 6 of ASCII, hence the next line.
    char32_t cp = bytes[i] & (0x7F >> len);
    if (len == 1) cp = bytes[i];
    for (int k = 1; k < len; ++k) {
        if ((bytes[i + k] & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF encode nothing.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp > 0x10FFFF)
        return {};
    return {cp, len, true};
}

unsigned unit16(bool little, const unsigned char* p) {
    return little ? unsigned(p[0]) | unsigned(p[1]) << 8 : unsigned(p[0]) << 8 | unsigned(p[1]);
}

DecodedChar decodeutf16(bool little, const unsigned char* bytes, int n, int i) {
    if (i + 2 > n) return {};
    const unsigned u = unit16(little, bytes + i);
    // A low surrogate with no high one before it fails as a whole unit: len 2 keeps the units
    // after it aligned.
    if (u >= 0xDC00 && u <= 0xDFFF) return {0, 2, false};
    if (u < 0xD800 || u > 0xDFFF) return {char32_t(u), 2, true};
    if (i + 4 > n) return {0, 2, false};
    const unsigned low = unit16(little, bytes + i + 2);
    // Only the high surrogate is passed over, since the unit after it may be a good character of
    // its own.
    if (low < 0xDC00 || low > 0xDFFF) return {0, 2, false};
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return {char32_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)), 4, true};
}

void putunit16(bool little, unsigned u, unsigned char* p) {
    p[little ? 0 : 1] = static_cast<unsigned char>(u & 0xFF);
    p[little ? 1 : 0] = static_cast<unsigned char>(u >> 8);
}

}  // namespace

DecodedChar decodechar(UnicodeEncoding encoding, const unsigned char* bytes, int n, int i) {
    if (i < 0 || i >= n) return {};
    if (encoding == UnicodeEncoding::utf8) return decodeutf8(bytes, n, i);
    return decodeutf16(encoding == UnicodeEncoding::utf16le, bytes, n, i);
}

int encodechar(UnicodeEncoding encoding, char32_t cp, unsigned char out[4]) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    if (encoding != UnicodeEncoding::utf8) {
        const bool little = encoding == UnicodeEncoding::utf16le;
        if (cp < 0x10000) {
            putunit16(little, unsigned(cp), out);
            return 2;
        }
        // The reverse of decodeutf16: U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten
        // bits 0x200 make D83D DE00.
        const unsigned v = unsigned(cp) - 0x10000;
        putunit16(little, 0xD800 + (v >> 10), out);
        putunit16(little, 0xDC00 + (v & 0x3FF), out + 2);
        return 4;
    }
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    const int len = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // Filled from the last byte backwards, so what is left of cp belongs in the lead byte: U+20AC
    // stores AC, then 82, and the remaining 2 makes E2.
    for (int k = len - 1; k > 0; --k, cp >>= 6) out[k] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out[0] = static_cast<unsigned char>(lead[len] | cp);
    return len;
}

int glyphcells(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
    // wcwidth goes by the current locale; its 0 for combining marks and -1 for what cannot be
    // shown both become 0 here.
    const int w = wcwidth(static_cast<wchar_t>(cp));
    return w == 1 || w == 2 ? w : 0;
}

Unicode::Unicode(DatatypeEditor* editor, UnicodeEncoding encoding)
    : ScreenPart(editor, 16, 256, 16, 0, 0, 0), encoding(encoding) {}

const TypeInfo* Unicode::type() const {
    switch (encoding) {
    case UnicodeEncoding::utf16le: return &utf16leinfo;
    case UnicodeEncoding::utf16be: return &utf16beinfo;
    case UnicodeEncoding::utf8: break;
    }
    return &utf8info;
}

// -1 only asks for the size. A refused size returns -1 and leaves width as it was; when
// setscreenbytes fails, it is called again with the old width to restore it.
int Unicode::setbytes(int n) {
    if (n == -1) return screenbytes();
    if (n <= 0 || n > maxitembytes) return -1;
    if (encoding != UnicodeEncoding::utf8 && n % 2 != 0) return -1;
    if (setscreenbytes(n) < 0) {
        setscreenbytes(width);
        return -1;
    }
    width = n;
    if (pos > width) pos = width;
    return n;
}

int Unicode::setbase(int16_t) { return -1; }
// The copy takes along the encoding, noprint and any character half typed.
ScreenPart* Unicode::clone() const { return new Unicode(*this); }

bool Unicode::acceptschar(int c) {
    return (c >= 32 && c <= 126) || (c >= 0x80 && c <= 0xBF) || (c >= 0xC2 && c <= 0xF4);
}

// Returns 0 when the key was taken and 1 when it was refused. For a three-byte character at byte
// 4, the calls come with p = 4, 5 and 6; the first two only collect bytes, and the third writes
// the encoding at 4.
int Unicode::putkey(unsigned char* bytes, int nbytes, int c, int p) {
    if (p < 0 || p >= nbytes || c < 0 || c > 255) return 1;
    // A character typed on any cell of another goes where that one begins.
    if (c < 0x80 || c > 0xBF) p = charstart(bytes, nbytes, p);
    char32_t cp = static_cast<char32_t>(c);
    const int len = utf8length(static_cast<unsigned char>(c));
    if (c >= 0x80 && c <= 0xBF) {
        // The next byte of a character being typed, where the cursor moved to.
        if (typedcount == 0 || p != typedat + typedcount) {
            typedcount = 0;
            return 1;
        }
        // At most three bytes are held here: a lead byte announces four at most, and typedcount
        // goes back to 0 once the sequence is complete.
        typed[typedcount++] = static_cast<unsigned char>(c);
        if (typedcount < utf8length(typed[0])) return 0;
        const DecodedChar d = decodeutf8(typed, typedcount, 0);
        p = typedat;
        typedcount = 0;
        if (!d.valid) return 1;
        cp = d.cp;
    } else if (len > 1) {
        // A lead byte: the character is written when its last byte comes,
        // so there must be room for it from here on.
        const int target = encoding == UnicodeEncoding::utf8 ? len : len == 4 ? 4 : 2;
        typedcount = 0;
        if (p + std::max(len, target) > nbytes) return 1;
        typed[0] = static_cast<unsigned char>(c);
        typedcount = 1;
        typedat = p;
        // The further bytes come where the editor moves the cursor: on.
        pos = p;
        return 0;
    } else if (len == 0) {
        return 1;
    } else {
        // An ASCII key drops a character left half typed.
        typedcount = 0;
    }
    unsigned char code[4];
    const int n = encodechar(encoding, cp, code);
    if (n == 0 || p + n > nbytes) return 1;
    std::memcpy(bytes + p, code, static_cast<std::size_t>(n));
    // The cursor goes on past the whole character: the editor moves it one
    // cell further after typing.
    pos = p + n - 1;
    return 0;
}

// Walks from the start of the item, since the bytes at p alone do not tell where a UTF-16 unit or
// a broken sequence begins. In E2 82 AC 41, p = 2 gives 0 and p = 3 gives 3.
int Unicode::charstart(const unsigned char* bytes, int nbytes, int p) const {
    for (int i = 0; i < nbytes;) {
        const int len = decodechar(encoding, bytes, nbytes, i).len;
        if (p < i + len) return i;
        i += len;
    }
    return p;
}

int Unicode::parse(const char* text, unsigned char* out, int& n) {
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const int room = screenbytes();
    // t counts bytes of text used, made counts item bytes filled; they move apart whenever a
    // character's text and encoding differ in length.
    int t = 0, made = 0;
    while (t < n && made < room) {
        int k;
        if (in[t] == static_cast<unsigned char>(noprint)) {
            // A character shown as noprint stays as the item holds it.
            k = decodechar(encoding, out, room, made).len;
            ++t;
        } else {
            const DecodedChar d = decodeutf8(in, n, t);
            unsigned char code[4];
            // A byte that decodes to nothing is taken as the code point of the same value: a lone
            // E9 becomes U+00E9, stored as C3 A9 in a UTF-8 item.
            k = encodechar(encoding, d.valid ? d.cp : in[t], code);
            if (k == 0 || made + k > room) break;
            std::memcpy(out + made, code, static_cast<std::size_t>(k));
            t += d.valid ? d.len : 1;
        }
        made += k;
        // The blanks that stand on the character's further bytes.
        for (int pad = 1; pad < k && t < n && in[t] == ' '; ++pad) ++t;
    }
    n = t;
    return made;
}

// out must hold width characters, and no terminating zero is written. Blanks are laid down first,
// so only first cells need setting: 48 00 in UTF-16LE shows as "H" and a blank.
int Unicode::format(const unsigned char* bytes, char* out, int nbytes) {
    std::memset(out, ' ', static_cast<std::size_t>(std::max(width, 0)));
    const int n = std::min(width, std::max(nbytes, 0));
    for (int i = 0; i < n;) {
        const DecodedChar d = decodechar(encoding, bytes, n, i);
        out[i] = d.valid && d.cp >= 32 && d.cp <= 126 ? static_cast<char>(d.cp) : noprint;
        i += d.len;
    }
    return 0;
}

std::string Unicode::getconf() { return std::string(1, noprint); }

int Unicode::setconf(const char* text) {
    // An empty string fails too, its first character being 0. Only the first character counts; the
    // rest is ignored.
    if (!text || text[0] < 32 || text[0] > 126) return -1;
    noprint = text[0];
    return 0;
}

// Draws the n cells of the item that start at cell from, with cell from at column x. text holds
// what format made and serves for every cell without a glyph of its own.
void Unicode::putitemcells(int64_t o, int row, int x, const char* text, int from, int n,
                           DrawElement element) {
    // Blanks, or the "X" of an item cut off by the end of the file, carry
    // no characters.
    const int64_t left = editor->filesize() - (editor->screenstart + o);
    const bool whole = left >= filebytes && o >= 0 &&
                       o + filebytes <= static_cast<int64_t>(editor->screenbuf.size());
    if (!whole || n <= 0) {
        ScreenPart::putitemcells(o, row, x, text, from, n, element);
        return;
    }
    Scratch<unsigned char> bytes(static_cast<std::size_t>(screenbytes()) + 100);
    int fb = filebytes;
    const int nbytes = std::min(filterread(editor->screenbuf.data() + o, fb, bytes), width);
    const int end = from + n;
    // A glyph's UTF-8 takes at most four bytes and one cell or more; every
    // other cell one byte.
    Scratch<char> out(4 * static_cast<std::size_t>(n) + 4);
    int k = 0;
    auto append = [&](const char* bytes, int count) {
        std::memcpy(out + k, bytes, static_cast<std::size_t>(count));
        k += count;
    };
    for (int i = 0; i < nbytes;) {
        const DecodedChar d = decodechar(encoding, bytes, nbytes, i);
        const int len = std::min(d.len, width - i);
        const int glyph = d.valid && d.cp >= 0x80 ? glyphcells(d.cp) : 0;
        // ASCII, noprint cells and a glyph wider than its character's bytes come from text,
        // clipped to the cells asked for.
        if (glyph == 0 || glyph > len) {
            for (int c = std::max(i, from); c < std::min(i + len, end); ++c) append(text + c, 1);
        } else if (n == 1 && from >= i && from < i + glyph) {
            // The cursor on either cell of a glyph draws the whole glyph.
            unsigned char code[4];
            const int k = encodechar(UnicodeEncoding::utf8, d.cp, code);
            if (x - (from - i) >= 0)
                editor->putcells(row, x - (from - i), reinterpret_cast<char*>(code), k, element);
            return;
        } else {
            // A glyph that does not lie wholly inside the range is drawn as blanks, so the cells
            // after it keep their columns.
            const bool shown = i >= from && i + glyph <= end;
            for (int c = std::max(i, from); c < std::min(i + len, end); ++c) {
                if (shown && c == i) {
                    unsigned char code[4];
                    const int bytes = encodechar(UnicodeEncoding::utf8, d.cp, code);
                    append(reinterpret_cast<char*>(code), bytes);
                    // A wide glyph fills two cells, so the second gets no blank: a three-byte wide
                    // character is its glyph and one blank, three cells in all.
                    c += glyph - 1;
                } else {
                    append(" ", 1);
                }
            }
        }
        i += std::max(len, 1);
    }
    for (int c = std::max(nbytes, from); c < end; ++c) append(text + c, 1);
    // k is a count of bytes, which can exceed the n cells they cover.
    editor->putcells(row, x, out, k, element);
}
