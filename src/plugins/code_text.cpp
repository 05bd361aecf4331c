/*
 * Formats bytes as source text and reads hex or Base64 text back. CodeWriter gathers bytes in
 * line, and writeLine formats them and empties it; add calls it only when more bytes follow a full
 * line, finish for what is left, so finish must come once, after the last add. formatAsCode is
 * that sequence for bytes already in memory. The parsers take the whole text, and parsePastedText
 * keeps the result of the first that accepts it.
 */
#include "plugins/code_text.h"

#include <algorithm>

namespace {

constexpr char lowerDigits[] = "0123456789abcdef";
constexpr char upperDigits[] = "0123456789ABCDEF";

// xxd -i puts 12 bytes on a line; base64 wraps at 76 characters, 57 bytes.
size_t bytesPerLine(CodeForm form) {
    // At most 64, the size of CodeWriter::line, and for Base64 a multiple of 3, or padding would
    // fall inside the text.
    switch (form) {
    case CodeForm::cArray:
        return 12;
    case CodeForm::base64:
        return 57;
    default:
        return 16;
    }
}

constexpr char base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Writes the Base64 of count bytes at to, padded; returns the end.
char* appendBase64(char* to, const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; i += 3) {
        const size_t n = std::min<size_t>(3, count - i);
        const uint32_t v = uint32_t(bytes[i]) << 16 | (n > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (n > 2 ? bytes[i + 2] : 0);
        *to++ = base64Digits[v >> 18];
        *to++ = base64Digits[(v >> 12) & 63];
        *to++ = n > 1 ? base64Digits[(v >> 6) & 63] : '=';
        *to++ = n > 2 ? base64Digits[v & 63] : '=';
    }
    return to;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

const char* codeFormName(CodeForm form) {
    switch (form) {
    case CodeForm::cArray:
        return "C array";
    case CodeForm::pythonBytes:
        return "Python bytes";
    case CodeForm::base64:
        return "Base64";
    case CodeForm::hexText:
        return "hex text";
    }
    return "?";
}

int codeFormExpansion(CodeForm form) {
    switch (form) {
    // A full C array line is 2 + 12 * 4 + 11 * 2 + 2 = 74 characters for 12 bytes, about 6.2 each,
    // hence 7.
    case CodeForm::cArray:
        return 7;  // "0x41, " and the line's indent and end
    case CodeForm::pythonBytes:
        return 5;  // "\x41" and the line's quotes
    case CodeForm::base64:
        return 2;  // 4 for 3, and the line ends
    case CodeForm::hexText:
        return 3;  // "41 "
    }
    return 6;
}

// Holds out by reference, so it must outlive the writer; the text goes after what out already has.
// The bracket opened for Python lets the literals on the lines join into one.
CodeWriter::CodeWriter(CodeForm form, std::string& out) : form(form), out(out), lineBytes(bytesPerLine(form)) {
    if (form == CodeForm::cArray)
        out += "unsigned char selection[] = {\n";
    else if (form == CodeForm::pythonBytes)
        out += "selection = (\n";
}

void CodeWriter::add(const unsigned char* bytes, size_t count) {
    while (count > 0) {
        // A full line waits until more bytes come: only the last line of
        // a C array goes without its comma.
        if (pending == lineBytes)
            writeLine(false);
        // With 10 of 12 pending and 5 coming, 2 fill the line; the next turn writes it and keeps
        // the other 3.
        const size_t n = std::min(count, lineBytes - pending);
        std::copy(bytes, bytes + n, line + pending);
        pending += n;
        total += n;
        bytes += n;
        count -= n;
    }
}

void CodeWriter::finish() {
    // add keeps even a full line back, so pending is 0 only when nothing was added. Python then
    // still gets b'', since empty brackets would be a tuple.
    if (pending > 0 || (form == CodeForm::pythonBytes && total == 0))
        writeLine(true);
    if (form == CodeForm::cArray)
        out += "};\nunsigned int selection_len = " + std::to_string(total) + ";\n";
    else if (form == CodeForm::pythonBytes)
        out += ")\n";
}

void CodeWriter::writeLine(bool last) {
    // A line is made in a buffer and appended at once: appending a
    // character at a time costs more than the formatting.
    char text[160];
    // put and pair check no bounds: the longest line is Base64's 76 digits and its line end, well
    // inside 160. Much longer lines would need a larger buffer.
    char* p = text;
    auto put = [&p](const char* s) {
        while (*s)
            *p++ = *s++;
    };
    auto pair = [&p](unsigned char b, const char* digits) {
        *p++ = digits[b >> 4];
        *p++ = digits[b & 15];
    };
    switch (form) {
    case CodeForm::cArray:
        put("  ");
        for (size_t i = 0; i < pending; i++) {
            put(i ? ", 0x" : "0x");
            pair(line[i], lowerDigits);
        }
        put(last ? "\n" : ",\n");
        break;
    case CodeForm::pythonBytes:
        put("    b'");
        for (size_t i = 0; i < pending; i++) {
            put("\\x");
            pair(line[i], lowerDigits);
        }
        put("'\n");
        break;
    case CodeForm::base64:
        p = appendBase64(p, line, pending);
        *p++ = '\n';
        break;
    case CodeForm::hexText:
        for (size_t i = 0; i < pending; i++) {
            if (i)
                *p++ = ' ';
            pair(line[i], upperDigits);
        }
        *p++ = '\n';
        break;
    }
    out.append(text, static_cast<size_t>(p - text));
    pending = 0;
}

std::string formatAsCode(CodeForm form, const unsigned char* bytes, size_t count) {
    std::string out;
    CodeWriter w(form, out);
    w.add(bytes, count);
    w.finish();
    return out;
}

bool parseHexText(std::string_view text, std::vector<unsigned char>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 2);
    size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            i++;
            continue;
        }
        // x is no hex digit, so a lead cannot be mistaken for a pair: in "0x41" two characters are
        // skipped and 41 is read.
        const bool led = i + 2 < text.size() && (text[i] == '0' || text[i] == '\\') &&
                         (text[i + 1] == 'x' || (text[i] == '0' && text[i + 1] == 'X')) &&
                         hexValue(text[i + 2]) >= 0;
        if (led)
            i += 2;
        // "414" and "0x4" fail here, their last digit having no partner.
        if (i + 1 >= text.size())
            return false;
        const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
        i += 2;
    }
    return !bytes.empty();
}

bool parseBase64Text(std::string_view text, std::vector<unsigned char>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int nbits = 0;
    size_t digits = 0, padding = 0;
    for (const char c : text) {
        if (isBlank(c))
            continue;
        if (c == '=') {
            padding++;
            continue;
        }
        const int v = base64Value(c);
        // A digit after '=' fails here, so padding can only end the text.
        if (v < 0 || padding > 0)
            return false;
        digits++;
        // At most 6 bits are left over from before, so 12 is the most held. "TQ==" gives 19, then
        // 19 * 64 + 16 = 1232; shifted right by 4 that is 77, "M".
        bits = bits << 6 | static_cast<uint32_t>(v);
        nbits += 6;
        if (nbits >= 8) {
            nbits -= 8;
            bytes.push_back(static_cast<unsigned char>(bits >> nbits));
            bits &= (1u << nbits) - 1;
        }
    }
    // A single digit left over holds no whole byte; padding fills the last
    // group of four exactly when there is any.
    if (digits == 0 || digits % 4 == 1 || padding > 2)
        return false;
    // "TQ" and "TQ==" pass, "TQ=" does not: 2 + 1 is no multiple of 4.
    return padding == 0 || (digits + padding) % 4 == 0;
}

PastedBytes parsePastedText(std::string_view text) {
    PastedBytes p;
    // Hex must come first, as its digits are Base64 digits too. Each parser clears bytes, so what
    // a failed hex attempt left does not reach the second.
    if (parseHexText(text, p.bytes))
        p.form = PastedForm::hex;
    else if (parseBase64Text(text, p.bytes))
        p.form = PastedForm::base64;
    else
        p.bytes.clear();
    return p;
}
