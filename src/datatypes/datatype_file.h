// Datatype description files (*.zubda): a small nested text notation that
// names each datatype and filter by its registered name and carries its
// sizes, base, conf text, filters, label and spacing. The file starts with
// the marker "zub-datatype:" and holds one description per datatype, each
// followed by ";". Lines end in CR LF.
#pragma once

#include <functional>
#include <string>

class DatatypeEditor;
class ScreenPart;

// The marker that starts every datatype file.
inline constexpr const char datatypemarker[] = "zub-datatype:";
// Deepest nesting of composed datatypes a file may hold.
inline constexpr int maxdatatypedepth = 64;

// The description of d; members are indented by indent blanks (2 for the
// members of a column), deeper levels by 2 more each. Conf texts and labels
// stand between double quotes without escapes, so one holding a double
// quote cannot be read back: when unreadable is given, the name of the first
// datatype or filter with such a text is put there (it is left alone when
// every text reads back).
std::string writedatatype(ScreenPart* d, int indent, std::string* unreadable = nullptr);
// The whole file text: the marker, then the active column only (all false)
// or every column.
std::string writedatatypestext(DatatypeEditor* e, bool all, std::string* unreadable = nullptr);
// Writes that text to fd. Returns 0, or -1 when writing fails.
int writedatatypes(int fd, DatatypeEditor* e, bool all);

// Parses one description at cur (never reading at or past end), moving cur
// past it and the blanks after it. Returns the new datatype, or null with an
// error text (at most 79 characters) in error[80].
ScreenPart* readdatatype(DatatypeEditor* e, const char*& cur, const char* end, char* error);
// Parses the whole text and adds its datatypes to the editor: as fields next
// to the active datatype (asfield) or as new columns. Returns 0, or -1 after
// showing the error (nothing is added then).
int readdatatypes(DatatypeEditor* e, const char* text, std::size_t length, bool asfield);
// Opens the datatype file at path read-only. Returns the descriptor, or -1
// after showing "Can't open %s: %s" (a directory is refused so too).
int opendatatypefile(DatatypeEditor* e, const char* path);
// Reads the datatype file open on fd, which it closes; path names it in the
// messages. Its bytes are mapped (or read when mapping fails), then asfield
// is asked for the add-as-fields choice and readdatatypes runs on them.
// Failures before the question show "lseek failed", "%s is zero" or
// "read(%s..) gives %d instead of %d" and return -1; otherwise the result of
// readdatatypes.
int readopendatatypefile(DatatypeEditor* e, int fd, const char* path,
                         const std::function<bool()>& asfield);
// Both steps with the choice already made.
int readdatatypefile(DatatypeEditor* e, const char* path, bool asfield);
