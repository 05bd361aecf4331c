// The datatype registry and the filter registry: name to constructor tables,
// filled once at start-up in a fixed order and never shrunk. The "Data Types"
// list shows the datatype names in registration order; the datatype file
// reader looks names up in both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "filters/filter.h"

class ScreenPart;
class DatatypeEditor;

// Makes a new, unconfigured datatype with the defaults of its class.
using DatatypeConstructor = ScreenPart* (*)(DatatypeEditor* editor);

struct DatatypeEntry {
    std::string name;
    DatatypeConstructor make;
};
struct FilterEntry {
    std::unique_ptr<std::string> name;  // stable: filters point at its characters
    FilterConstructor make;
};

// Fills both registries in their fixed order: datatypes "BitContain",
// "BitFlags", "Float", "Signed", "TimeLocal", "Time_t", "ascii2ebcdic",
// "ebcdic2ascii", "Ascii", "Composed", "Digit", "Empty", "Repeat"; filters
// "Backward", "Skip", "Duplicate", "Translate", "Bitfield", "Reverse". Kinds
// whose code is not linked in yet are left out. Runs once (later calls do
// nothing); a static initialiser in registry.cpp calls it before main, and
// every lookup calls it too, so static-library linking cannot drop it.
void registerbuiltins();

// Appends a copy of the name and the constructor.
void registerdatatype(const char* name, DatatypeConstructor make);
// The first registered name whose first n characters equal text's first n
// (a leading part finds the name); null when none.
DatatypeConstructor finddatatype(const char* text, int n);
// The registered datatypes in list order.
const std::vector<DatatypeEntry>& datatypelist();

// Appends a copy of the name and the constructor; returns the registry's own
// copy, which every filter of that kind points to as its name.
const char* registerfilter(const char* name, FilterConstructor make);
// The constructor registered under exactly the n characters of text; null
// when none.
FilterConstructor findfilter(const char* text, int n);
// The registry's copy of a filter name; null when not registered.
const char* filtername(const char* name);
const std::vector<FilterEntry>& filterlist();

// The further kinds, registered by registerbuiltins in their place before
// the basic ones: registerfurtherdatatypes (src/datatypes/further_kinds.cpp)
// registers "BitContain" ... "ebcdic2ascii" in list order, and
// registerfurtherfilters (src/filters/further_filters.cpp) registers
// "Backward" ... "Bitfield". Both are plain functions (not weak symbols), so
// the objects that define those classes are always linked in.
void registerfurtherdatatypes();
void registerfurtherfilters();
