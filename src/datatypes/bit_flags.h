// BitFlags shows a bit mask of 1 to 8 bytes (least significant first) as the
// labels of its set bits: for every labelled bit, from the highest down, its
// label when set and as many notchar characters when clear, separated by the
// separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatypes/screen_part.h"

class BitFlags : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "BitFlags"

    // 1 byte, base 2, apart 1, no labels, width 0.
    explicit BitFlags(DatatypeEditor* editor);

    int32_t nbits = 0;     // label slots, bit 0 first; at most 8 x bytes
    int32_t count = 0;     // slots that have a label
    int32_t capacity = 0;  // allocated label slots
    std::vector<std::string> labels;     // per slot; empty for no label
    std::vector<unsigned char> lengths;  // label length per slot, 0 for none
    char notchar = '-';                  // shown per label character of a clear bit
    std::string separator;               // written between two labels
    uint64_t mask = 0;                   // bit i set when slot i has a label
    int32_t order = 1;                   // 1: labels read at fixed places; 0: any order

    // Longest label and separator a conf text may give (their lengths are
    // kept in bytes).
    static constexpr std::size_t maxlabel = 255;
    static constexpr std::size_t maxseparator = 127;

    const TypeInfo* type() const override;
    // -1: 1; 1..8: the new size, labels of bits beyond it dropped; else -1.
    int setbytes(int n) override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    // An invalid text leaves the bytes unchanged; bits without label keep
    // their values.
    void parsefixed(const char* text, unsigned char* out, int n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    // Also drops the labels of bits beyond the datatype-side size; refuses
    // (-1) a datatype-side size outside 1..8.
    int recompute() override;
    std::string getconf() override;
    // Result nbits, or -1 (nothing changes).
    int setconf(const char* text) override;

    // Replaces every label (slot i gets labels[i], empty for none) and
    // recomputes count, lengths, mask and width.
    void setlabels(std::vector<std::string> slots);
    // Recomputes count, lengths, mask and width from labels; pos stays below
    // width.
    void recomputelabels();

  private:
    BitFlags(const BitFlags&) = default;
    int valuebytes() const;
};
