// The text forms of bytes and the reading of pasted hex and Base64.
#include "plugins/code_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::string format(CodeForm form, const std::string& s) {
    return formatAsCode(form, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

}  // namespace

TEST(CodeText, FormsLaidOutLineByLine) {
    struct Case {
        CodeForm form;
        std::string bytes;
        std::string text;
    };
    const std::string twelve = "ABCDEFGHIJKL";
    std::string sixteenA;
    for (int i = 0; i < 16; i++)
        sixteenA += "\\x61";
    const Case cases[] = {
        // A full last line goes without the comma; the next line starts a new row.
        {CodeForm::cArray, twelve,
         "unsigned char selection[] = {\n"
         "  0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x4b, 0x4c\n"
         "};\nunsigned int selection_len = 12;\n"},
        {CodeForm::cArray, twelve + "\xff",
         "unsigned char selection[] = {\n"
         "  0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x4b, 0x4c,\n"
         "  0xff\n"
         "};\nunsigned int selection_len = 13;\n"},
        {CodeForm::cArray, "", "unsigned char selection[] = {\n};\nunsigned int selection_len = 0;\n"},
        {CodeForm::pythonBytes, std::string("\0'\\", 3), "selection = (\n    b'\\x00\\x27\\x5c'\n)\n"},
        {CodeForm::pythonBytes, "", "selection = (\n    b''\n)\n"},
        {CodeForm::pythonBytes, std::string(17, 'a'), "selection = (\n    b'" + sixteenA + "'\n    b'\\x61'\n)\n"},
        {CodeForm::base64, "ABC", "QUJD\n"},
        {CodeForm::base64, "AB", "QUI=\n"},
        {CodeForm::hexText, std::string("\x00\x7f\xa0", 3), "00 7F A0\n"},
        {CodeForm::hexText, std::string(17, '\x01'),
         "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n01\n"},
        {CodeForm::hexText, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(codeFormName(c.form) + (": " + c.bytes));
        EXPECT_EQ(format(c.form, c.bytes), c.text);
    }
}

// Base64 wraps at 76 characters: 57 bytes a line.
TEST(CodeText, Base64WrapsAfter57Bytes) {
    const std::string text = format(CodeForm::base64, std::string(58, 'x'));
    const auto firstEnd = text.find('\n');
    EXPECT_EQ(firstEnd, 76u);
    EXPECT_EQ(text.substr(firstEnd + 1), "eA==\n");
}

// Pieces of any size give the text the whole gives at once, for every form:
// the line a piece ends inside is finished by the next piece.
TEST(CodeText, PiecesGiveTheSameTextAsTheWhole) {
    std::string data;
    for (int i = 0; i < 1000; i++)
        data += static_cast<char>(i * 7);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (int f = 0; f < codeFormCount; f++) {
        const CodeForm form = static_cast<CodeForm>(f);
        for (size_t piece : {1u, 5u, 12u, 57u, 64u, 999u}) {
            SCOPED_TRACE(std::string(codeFormName(form)) + " in pieces of " + std::to_string(piece));
            std::string out;
            CodeWriter w(form, out);
            for (size_t done = 0; done < data.size(); done += piece)
                w.add(bytes + done, std::min(piece, data.size() - done));
            w.finish();
            EXPECT_EQ(out, format(form, data));
        }
    }
}

TEST(CodeText, PastedTextReadAsHexElseBase64) {
    struct Case {
        const char* text;
        PastedForm form;
        std::string bytes;
    };
    const Case cases[] = {
        {"41 42 43", PastedForm::hex, "ABC"},
        {"414243\n", PastedForm::hex, "ABC"},
        {"0x41 0X42\t\\x43", PastedForm::hex, "ABC"},
        {"\\x41\\x42\r\n", PastedForm::hex, "AB"},
        {"de AD", PastedForm::hex, "\xde\xad"},
        {"00 7F A0\n01\n", PastedForm::hex, std::string("\x00\x7f\xa0\x01", 4)},
        // Hex and Base64 alike: hex wins.
        {"ABCD", PastedForm::hex, "\xab\xcd"},
        {"QUJD", PastedForm::base64, "ABC"},
        {"QUI=\n", PastedForm::base64, "AB"},
        {"QUI", PastedForm::base64, "AB"},
        {"QUJD\nREVG\n", PastedForm::base64, "ABCDEF"},
        // An odd digit is no hex, but four characters of Base64.
        {"414", PastedForm::base64, "\xe3\x5e"},
        {"", PastedForm::none, ""},
        {" \n ", PastedForm::none, ""},
        {"hello world!", PastedForm::none, ""},
        {"QU=I", PastedForm::none, ""},
        {"Q", PastedForm::none, ""},
        {"QUI===", PastedForm::none, ""},
        {"QUJDR=", PastedForm::none, ""},
        {"41, 42", PastedForm::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PastedBytes p = parsePastedText(c.text);
        EXPECT_EQ(p.form, c.form);
        EXPECT_EQ(p.bytes, bytesOf(c.bytes));
    }
}

// What each form writes reads back as the same bytes, where the form is one
// paste reads.
TEST(CodeText, HexAndBase64TextReadBack) {
    std::string data;
    for (int i = 0; i < 256; i++)
        data += static_cast<char>(i);
    for (CodeForm form : {CodeForm::hexText, CodeForm::base64}) {
        SCOPED_TRACE(codeFormName(form));
        EXPECT_EQ(parsePastedText(format(form, data)).bytes, bytesOf(data));
    }
}
