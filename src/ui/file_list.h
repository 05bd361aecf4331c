// What the file selection dialog lists and how it reads what the user types,
// without any drawing: the listing of the current directory (files and
// directories apart, filtered by a pattern), the details line of an entry,
// type-ahead in a list, and the rules that turn a typed path into a new
// current directory and pattern, or into the answer itself. The dialog works
// relative to the process's current directory, which these functions change
// as the user walks; callers make the answer absolute.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The two lists of one listing, each sorted ignoring case (names equal but
// for case in byte order). Names starting with "." never appear.
struct FileLists {
    std::vector<std::string> files;        // everything that is not a directory
    std::vector<std::string> directories;  // directories, and links to them
};

// Lists the entries of the current directory whose names match pattern
// (shell wildcards, case-sensitive). Returns the number of files; an
// unreadable directory gives two empty lists.
int listDirectory(const char* pattern, FileLists& lists);

// Longest details text, with its terminating zero.
inline constexpr std::size_t fileDetailsSize = 128;
// The details line of name: five flags (d directory, a always "-", r not
// writable by this user, h hidden, s device, fifo or socket), a blank, the
// last-write time "Mon dd yyyy HH:MM" in local time, a blank and the size.
// Returns its length; 0 and an empty text when name cannot be looked at.
int fileDetails(const char* name, char* out, std::size_t size = fileDetailsSize);

// Type-ahead in a sorted list: the index of the first entry, from index from
// on, that is not less than prefix (ignoring case or by bytes); the last
// entry when every one is less; -1 for an empty list.
int typeAheadIndex(const std::vector<std::string>& entries, const std::string& prefix, int from,
                   bool ignoreCase);

// Starts (or starts again) from path, relative to the current directory: a
// directory becomes the current directory and the pattern "*"; anything
// else is split at its last "/" into the directory to change to and the
// pattern. Returns the pattern. A directory that cannot be entered leaves
// the current directory as it was and sets *entered to false (true
// otherwise): the pattern then must not name a new file here.
std::string startFromPath(const std::string& path, bool* entered = nullptr);

// Enters directory name (from the directory list). Returns the pattern to
// list it with: "*". A failing change leaves the current directory and sets
// *entered to false.
std::string enterDirectory(const std::string& name, bool* entered = nullptr);

// Whether a typed pattern that the listing just answered with lists is
// itself the answer: nothing matched, and it has no wildcards (so it names
// a new file in the current directory). A wildcard pattern that matches
// nothing, also "*" in an empty directory, shows empty lists instead.
bool typedNameIsAnswer(const std::string& pattern, const FileLists& lists);
