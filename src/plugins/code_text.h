// Bytes as text a program's source can hold, and such text back as bytes:
// the forms "Copy as code" writes (a C array laid out as xxd -i does, a
// Python bytes literal, Base64 laid out as base64 does, plain hex pairs),
// and the hex or Base64 a user pastes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class CodeForm { cArray, pythonBytes, base64, hexText };
inline constexpr int codeFormCount = 4;

// What messages call the form: "C array", "Python bytes", "Base64", "hex text".
const char* codeFormName(CodeForm form);
// Characters of text per byte, at most, rounded up (for the memory check).
int codeFormExpansion(CodeForm form);

// Appends the text of a form to out while the bytes come in pieces of any
// size: a line is written once its bytes are all there, so the memory used
// beside out is one line's bytes. Construction writes the head, finish()
// the last line and the tail; add after finish is not allowed.
class CodeWriter {
  public:
    CodeWriter(CodeForm form, std::string& out);
    void add(const unsigned char* bytes, size_t count);
    void finish();

  private:
    void writeLine(bool last);

    CodeForm form;
    std::string& out;
    size_t lineBytes;           // bytes on a full line of the form
    unsigned char line[64];     // the bytes of the line not yet written
    size_t pending = 0;         // how many of them
    uint64_t total = 0;         // bytes added in all
};

// The whole text of bytes in form, at once.
std::string formatAsCode(CodeForm form, const unsigned char* bytes, size_t count);

// Hex text: pairs of hex digits, each pair optionally led by 0x, 0X or \x,
// with blanks, tabs and line ends anywhere between pairs. False (bytes
// unspecified) for anything else, a lone digit, or no pair at all.
bool parseHexText(std::string_view text, std::vector<unsigned char>& bytes);
// Base64 (A-Z a-z 0-9 + /) with blanks and line ends anywhere, padding '='
// at the end optional. False for other characters, '=' inside, a length
// that cannot be Base64, or no characters.
bool parseBase64Text(std::string_view text, std::vector<unsigned char>& bytes);

enum class PastedForm { none, hex, base64 };
struct PastedBytes {
    PastedForm form = PastedForm::none;  // none: the text is neither
    std::vector<unsigned char> bytes;
};
// The text as hex when it reads as hex, else as Base64. A text both could
// be read as ("ABCD") is hex.
PastedBytes parsePastedText(std::string_view text);
