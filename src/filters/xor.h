// Xor combines every byte of an item with a key of 1 to 256 bytes, the key
// repeated from the start of the item: byte i becomes byte i ^ key[i mod
// length]. Reading and writing are the same operation, so edits made through
// the filter are stored combined with the key again. Both sizes are the item
// size. To undo a key repeated over the whole file, give the datatype items
// of a multiple of the key's length (or a repeat of one-byte items).
#pragma once

#include <string>
#include <vector>

#include "datatypes/filter.h"

inline constexpr int maxxorkey = 256;  // bytes of the longest key

class Xor : public Filter {
  public:
    // An item of size bytes and the key; failed when the key is empty or
    // longer than maxxorkey bytes.
    Xor(int size, std::vector<unsigned char> key);

    std::vector<unsigned char> key;

    // The key in hexadecimal, two lower-case digits a byte.
    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    int screentofile(int i) override { return i; }
    int filetoscreen(int i) override { return i; }

    // Registry constructor: size filebytes, the key from the hexadecimal conf.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Xor(const Xor&) = default;
};

// The key written in hex: pairs of hexadecimal digits, blanks allowed
// between the pairs. False for any other character, an odd digit count, no
// digits at all or more than maxxorkey bytes (key then unspecified).
bool parsexorkey(const char* text, std::vector<unsigned char>& key);

class DatatypeEditor;
// The step of addxor after its dialog: an Xor with the key written in
// keytext on the datatype under the cursor. 0 done, 1 when the key is
// refused (message shown, the dialog comes back), -1 when the filter cannot
// be added.
int addxorapply(DatatypeEditor* e, const char* keytext);
