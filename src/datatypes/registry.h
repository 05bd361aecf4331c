// The datatype registry and the filter registry: name to constructor tables,
// filled once at start-up in a fixed order (filters/kinds.h) and never
// shrunk. The "Data Types" list shows the datatype names in registration
// order; the datatype file reader looks names up in both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datatypes/filter.h"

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

// Registers the datatype kinds of src/datatypes in list order ("BitFlags" ...
// "ebcdic2ascii", then "Ascii" ... "Repeat"); registerbuiltins calls it in
// its place.
void registerdatatypekinds();
