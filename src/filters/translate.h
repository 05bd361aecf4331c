// Translate shows a value stored in the file as its label and turns a typed
// label back into its value: an enumeration such as 01 -> "READ". Values and
// labels are byte strings of any length. Reading takes the longest prefix of
// the file bytes that is a value; a value without label shows the default
// text. Sits at the end of a datatype's chain, so the datatype after it
// (usually Ascii) shows the label bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatypes/filter.h"

// A hash table of byte strings to byte strings: 255 buckets chosen by the
// CRC-16 (CCITT) of the key.
class ByteStringTable {
  public:
    static constexpr int nbuckets = 255;
    struct Entry {
        std::string key, value;
    };

    // The value of key; null when absent.
    const std::string* find(const std::string& key) const;
    const std::string* find(const unsigned char* key, std::size_t n) const;
    // key's value := value (an entry of the same key is overwritten).
    void set(const std::string& key, const std::string& value);
    // Every entry, bucket by bucket.
    template <class F>
    void each(F f) const {
        for (const auto& b : buckets)
            for (const Entry& e : b) f(e);
    }

  private:
    std::vector<Entry> buckets[nbuckets];
};

// CRC-16 with the CCITT polynomial 0x1021 (initial value 0xFFFF).
uint16_t crc16ccitt(const unsigned char* bytes, std::size_t n);

class Translate : public Filter {
  public:
    // Sizes filebytes and screenbytes, no pairs, empty default text.
    Translate(int filebytes, int screenbytes);

    ByteStringTable bybytes;  // value -> label, used when reading the file
    ByteStringTable bylabel;  // label -> value, used when writing
    int32_t minlabel = 65535;  // shortest label (or default text); 65535 while none
    int32_t minvalue = 65535;  // shortest value; 65535 while none
    uint32_t npairs = 0;       // pairs inserted
    std::string defaulttext;   // shown for a value without label
    std::string confbuf;       // the last conf text
    // The pairs in the order they were inserted; the conf text lists them so
    // that reading it back rebuilds both tables exactly.
    std::vector<std::pair<std::string, std::string>> pairs;  // (label, value)

    // Default text, count (4 bytes little-endian) and "label:value," pairs,
    // every byte as two upper-case hexadecimal digits.
    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int read(const unsigned char* in, int& n, unsigned char* out) override;
    int write(const unsigned char* in, int& n, unsigned char* inout) override;
    bool equals(Filter* other) override;

    // Inserts a pair unless the label already has this value or the value
    // already has this label. Returns false when the sizes would leave the
    // accepted range (the filter is then failed).
    bool insertpair(const std::string& label, const std::string& value);
    // Sets the default text; minlabel and screenbytes take its length.
    bool setdefault(const std::string& text);

    // Registry constructor: parses the conf text above. Without the first
    // or the second ':', or with a count of more than 8 digits, failed.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Translate(const Translate&) = default;
};

// The first Translate of d's chain; null when none.
Translate* findtranslate(class ScreenPart* d);
