// The registration of every built-in kind.
#pragma once

// Fills both registries in their fixed order: datatypes "BitContain",
// "BitFlags", "Float", "Signed", "TimeLocal", "Time_t", "ascii2ebcdic",
// "ebcdic2ascii", "Ascii", "Composed", "Digit", "Empty", "Repeat"; filters
// "Backward", "Skip", "Duplicate", "Translate", "Bitfield", "Reverse". Runs
// once; later calls do nothing. Start-up calls it before anything looks a
// kind up, and so does every program (tests, benchmarks, fuzzers) that reads
// datatype files or finds kinds by name.
void registerbuiltins();

// The registry's copy of the name of the filter kind called kind (every filter
// of a kind points at it), registering the built-in kinds first when that has
// not happened yet, so a filter can be made before start-up has run.
const char* kindname(const char* kind);
