// Sorting arrays of names in place (file names, procedure names, list
// entries). The strings are not moved, only the pointers.
#pragma once

// By bytes (strcmp order).
void sortNames(char** names, int n);
// Ignoring case (strcasecmp order).
void sortNamesNoCase(char** names, int n);
// byteOrder 1: by bytes, 0: ignoring case (the list views' case flag).
void sortNames(char** names, int n, int byteOrder);
