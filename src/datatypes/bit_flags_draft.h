// The working state of the BitFlags dialog: copies of the labels, notchar,
// separator, order and size that the dialog's entries and buttons edit, with
// the list of "%d: %s" lines it shows. Nothing reaches the datatype before
// ok(). The dialog widgets themselves belong to the user interface.
#pragma once

#include <string>
#include <vector>

#include "datatypes/bit_flags.h"

class BitFlagsDraft {
  public:
    // Working copies of d's settings.
    explicit BitFlagsDraft(BitFlags* d);

    std::vector<std::string> labels;  // per slot, empty for none
    std::vector<std::string> lines;   // "%d: %s" per labelled slot, in list order
    int selected = -1;                // selected list line, -1 for none
    std::string notchar, separator;   // the entries' texts
    bool order;
    int bytes;        // the bytes entry as a number
    int highest = -1;  // highest slot added, -1 while none

    // The bytes entry, read whenever the dialog returns: labels of slots at
    // or above 8 x bytes leave the working copy and the list.
    void takebytes(const char* text);
    // A list line was chosen: its slot number and label go to the entries.
    // -1 (after the message) when the line has no colon.
    int chooseline(DatatypeEditor* e, int line, std::string& bit, std::string& label);
    // "~Add": slot bit gets label. 0, or -1 after the message (also for an
    // empty label and one holding ',' or '`').
    int add(DatatypeEditor* e, const char* bit, const char* label);
    // "~Del": the selected line's slot loses its label. 0, or -1.
    int del(DatatypeEditor* e);
    // "  ~Ok  ": the datatype takes the working state; with flag 0 it is then
    // added as a field or a column. 0 done, 1 when the dialog stays ("No bit
    // flags specified", a separator holding '`'), -1 when adding failed.
    int ok(DatatypeEditor* e, int flag, bool asfield);

  private:
    BitFlags* d;
    int previousbits;  // d's nbits when the dialog opened
    int lineofslot(int slot) const;
    void droplabelsfrom(int slot);
};
