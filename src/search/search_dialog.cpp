// The search dialog: the mode checks, the Find text typed in the
// representation of a chosen datatype (Ascii, Digit or the active column's),
// and the search it starts.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/ascii.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/digit.h"
#include "filters/filter_chain.h"
#include "filters/reverse.h"
#include "editor/file_editor.h"
#include "search/engines/masked_search.h"
#include "search/engines/search_flags.h"
#include "search/search_messages.h"
#include "ui/dialog_loop.h"
#include "editor/dialog_screen.h"
#include "ui/dialog_window.h"

namespace {

constexpr int maxPattern = 511;       // bytes of a converted pattern, characters of a text
constexpr int fieldCapacity = maxPattern + 1;

// Results of runDialog (the index of the widget + 1).
constexpr int lastOkItem = 8;  // the checks, the fields and Ok all accept
constexpr int cancelItem = 9;
constexpr int setItem = 10;
constexpr int numberCapacity = 20;  // up to 19 characters

// What the dialog shows and the user changes.
struct SearchForm {
    int regex = 0, casesensitive = 1, boundaries = 0, forward = 1, edge = 0, list = 0;
    int wildcard = 0;  // the Find text is a hex pattern with ? wildcards
    // The result of the wildcard check: it comes after every other widget,
    // so theirs keep their numbers. Enter on it accepts like Ok.
    int wildcarditem = 0;
    char find[fieldCapacity] = "";
    char replacement[fieldCapacity] = "";  // the replace field
    bool replacing = false;
    // 0 Ascii, 1 Digit, 2 the active column's datatype, 3 the member under
    // the cursor (when there is one).
    int choice = 2;
    int shownchoice = 2;  // the choice the Find text is written in
    std::unique_ptr<ScreenPart> choices[4];
    int choicecount = 3;
    char base[numberCapacity] = "";
    char bytes[numberCapacity] = "";
    int reverse = 0;
    ScreenPart& chosen() { return *choices[choice]; }
};

bool plaindigit(const ScreenPart& p) {
    return p.type() == &Digit::typeinfo && p.filters.empty();
}

// Whether the topmost filter of p reverses the byte order one byte at a time.
bool reversed(const ScreenPart& p) {
    if (p.filters.empty())
        return false;
    const auto* r = dynamic_cast<const Reverse*>(p.filters.back().get());
    return r && r->unit == 1;
}

// The entries show the chosen datatype's base, bytes and byte order.
void showentries(SearchForm& f) {
    ScreenPart& d = f.chosen();
    snprintf(f.base, sizeof f.base, "%d", int(d.base));
    snprintf(f.bytes, sizeof f.bytes, "%d", int(d.filebytes));
    f.reverse = reversed(d);
}

// Applies the entries that differ from the chosen datatype to it; what it
// accepted is shown.
void applyentries(SearchForm& f) {
    ScreenPart& d = f.chosen();
    const int base = atoi(f.base);
    if (base != d.base)
        d.setbase(int16_t(base));
    const int bytes = atoi(f.bytes);
    if (bytes != d.filebytes && bytes > 0)
        d.setbytes(bytes);
    if ((f.reverse != 0) != reversed(d))
        togglebyteorder(&d);
    showentries(f);
}

// The datatype change of a choice, Set, Convert or an entry: a new choice
// shows its own entries, the same choice takes the entries' values.
void changedatatype(SearchForm& f) {
    if (f.choice != f.shownchoice)
        showentries(f);
    else
        applyentries(f);
}

// The whole-item byte count of at most maxPattern bytes of part.
int patterncapacity(const ScreenPart& part) {
    const int a = std::max(part.filebytes, 1);
    return std::max(a, maxPattern - maxPattern % a);
}

// Text of the bytes in part's representation, at most maxPattern characters
// of whole items, without the blanks after the last item.
std::string formatpattern(ScreenPart& part, const unsigned char* bytes, int n) {
    const int a = std::max(part.filebytes, 1);
    const int per = std::max(part.width + part.apart, 1);
    const int items = std::min(n / a, maxPattern / per);
    if (items <= 0)
        return {};
    std::vector<char> text(size_t(items) * size_t(per) + 1);
    int len = part.formatitems(bytes, text.data(), items * a);
    while (len > 0 && text[size_t(len - 1)] == ' ')
        --len;
    return std::string(text.data(), size_t(std::max(len, 0)));
}

// The text converted to bytes by part; the count of bytes.
int parsepattern(ScreenPart& part, const char* text, unsigned char* out) {
    // Datatypes parse over the bytes already there (a text column keeps
    // what it shows as noprint): give them zeros, not what the stack held.
    memset(out, 0, maxPattern);
    const int n = int(strnlen(text, maxPattern));
    if (n == 0)
        return 0;
    return std::max(0, part.parseitems(text, out, n, patterncapacity(part)));
}

void settext(char* field, const std::string& text) {
    const size_t n = std::min(text.size(), size_t(maxPattern));
    memcpy(field, text.data(), n);
    field[n] = 0;
}

void setfind(SearchForm& f, const std::string& text) {
    settext(f.find, text);
}

// The Find and replace texts as bytes of the datatype they are shown in,
// taken before that datatype changes.
struct FieldBytes {
    unsigned char find[maxPattern], replacement[maxPattern];
    int findlength = 0, replacementlength = 0;
};

FieldBytes fieldbytes(SearchForm& f) {
    FieldBytes b;
    b.findlength = parsepattern(*f.choices[f.shownchoice], f.find, b.find);
    if (f.replacing)
        b.replacementlength = parsepattern(*f.choices[f.shownchoice], f.replacement, b.replacement);
    return b;
}

// Writes the texts taken with fieldbytes in the chosen datatype.
void showfields(SearchForm& f, const FieldBytes& b) {
    setfind(f, formatpattern(f.chosen(), b.find, b.findlength));
    if (f.replacing)
        settext(f.replacement, formatpattern(f.chosen(), b.replacement, b.replacementlength));
}

int runSearchDialog(SearchForm& f, const char* columntype, const char* membertype) {
    const int r = f.replacing ? 1 : 0;
    const int lines = 15 + r, cols = 60;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<check>("~Regular expression ", 2, 3, f.regex, &f.regex);
    d.add<check>("Case ~sensitive", 3, 3, f.casesensitive, &f.casesensitive);
    d.add<check>("Bo~undaries", 3, 28, f.boundaries, &f.boundaries);
    d.add<check>("For~ward", 2, 44, f.forward, &f.forward);
    d.add<check>("~Edge file", 3, 44, f.edge, &f.edge);
    if (f.replacing) {
        d.add<lineitem>("~Find:", 6, 6, f.find, 12, 6, 43, fieldCapacity);
        d.add<lineitem>("Re~place:", 8, 3, f.replacement, 12, 8, 43, fieldCapacity);
    } else {
        d.add<lineitem>("~Find: ", 6, 3, f.find, 10, 6, 45, fieldCapacity);
        d.add<check>("L~ist", 8, 3, f.list, &f.list);
    }
    d.add<ok>("  ~Ok  ", r + 10, 3, nullptr);
    d.add<action>("Cance~l", r + 12, 3, nullptr);
    d.add<saveaction>("Se~t", r + 10, 12, nullptr);
    d.add<saveaction>("~Convert", r + 12, 12, nullptr);
    auto group = makeOrGroup(&f.choice);
    d.add<orcheck>("~Ascii", r + 9, 23, 0, group);
    d.add<orcheck>("~Digit", r + 10, 23, 1, group);
    char name[30];
    snprintf(name, sizeof name, "%.29s", columntype);
    d.add<orcheck>(name, r + 11, 23, 2, group);
    if (f.choicecount > 3) {
        char member[30];
        snprintf(member, sizeof member, "%.27s~.", membertype);
        d.add<orcheck>(member, r + 12, 23, 3, group);
    }
    d.add<lineitem>("~Base ", r + 9, 43, f.base, 49, r + 9, 3, numberCapacity);
    d.add<lineitem>("B~ytes: ", r + 10, 43, f.bytes, 51, r + 10, 3, numberCapacity);
    d.add<check>("Re~verse", r + 12, 43, f.reverse, &f.reverse);
    d.add<check>("~Hex ??", 2, 28, f.wildcard, &f.wildcard);
    f.wildcarditem = d.size();
    return d.run(5);
}

// The form for a dialog over column, with the datatype under the cursor.
void setupform(SearchForm& f, FileEditor& e, ScreenPart& column, uint32_t flags) {
    f.regex = (flags & SEARCH_REGEX) != 0;
    f.casesensitive = (flags & SEARCH_CASE) != 0;
    f.boundaries = (flags & SEARCH_BOUNDARIES) != 0;
    f.forward = (flags & SEARCH_FORWARD) != 0;
    f.list = (flags & SEARCH_LIST) != 0;
    f.wildcard = (flags & SEARCH_WILDCARD) != 0;
    f.edge = e.searchstate.edgefile != 0;
    ScreenPart* under = column.activedatatype();
    if (!under)
        under = &column;
    f.choices[0].reset(plainascii(*under) ? under->clone() : new Ascii(&e));
    f.choices[1].reset(plaindigit(*under) ? under->clone() : new Digit(&e, 10, 4));
    f.choices[2].reset(column.clone());
    if (under != &column) {
        f.choices[3].reset(under->clone());
        f.choicecount = 4;
    }
    f.choice = plainascii(*under) ? 0 : plaindigit(*under) ? 1 : f.choicecount > 3 ? 3 : 2;
    f.shownchoice = f.choice;
    showentries(f);
}


// The suffix of a base in "User error: ... is no ...".
std::string basesuffix(int base) {
    switch (base) {
    case 2: return "-Bin";
    case 8: return "-Oct";
    case 10: return "-Dec";
    case 16: return "-Hex";
    case 0: case 256: return "";
    default: return std::string(1, '-').append(std::to_string(base));
    }
}

// The replacement text converted by the chosen datatype into the bytes a
// replace writes. False (with the bell and a message) when it converts to
// nothing; the dialog then stays.
bool takereplacement(SearchForm& f, ScreenPart& chosen, FileEditor& e) {
    unsigned char bytes[maxPattern];
    const int n = parsepattern(chosen, f.replacement, bytes);
    if (n == 0) {
        e.bell();
        e.messagef("User error: %.*s is no %s", messageRoom(20), f.replacement,
                   basesuffix(chosen.base).c_str());
        return false;
    }
    e.searchstate.replacedata.assign(bytes, bytes + n);
    e.searchstate.replacetext = f.replacement;
    return true;
}

} // namespace

int FileEditor::search() {
    return searchdialog(false);
}

int FileEditor::replace() {
    if (refusechange())
        return -1;
    return searchdialog(true);
}

int FileEditor::searchdialog(bool replacing) {
    ScreenPart* column = activecolumn();
    if (!column)
        return -1;
    if (mem.threadsearching) {
        // A hit list runs: the only choice is to stop it or let it go on.
        const int key = ask("Searching for %s press (s)top/(c)ontinue: ", searchstate.searchtext.c_str());
        message("");
        if (key == 's' || key == 'S')
            stoplist();
        return -1;
    }
    SearchForm f;
    f.replacing = replacing;
    setupform(f, *this, *column, mem.searchflags);
    ScreenPart* last = searchstate.searchpart.get();
    if ((mem.searchflags & SEARCH_REGEX) && last && !plainascii(*last)) {
        setfind(f, searchstate.searchtext);
        settext(f.replacement, searchstate.replacetext);
    } else if ((mem.searchflags & SEARCH_WILDCARD) && mem.searchdata) {
        const std::vector<unsigned char> last = storedpattern(mem, true);
        setfind(f, formatmaskedhex(last.data(), int32_t(last.size())));
        settext(f.replacement, formatpattern(f.chosen(), searchstate.replacedata.data(),
                                             int(searchstate.replacedata.size())));
    } else {
        if (mem.searchdata)
            setfind(f, formatpattern(f.chosen(), mem.searchdata.get(), mem.searchlen));
        settext(f.replacement, formatpattern(f.chosen(), searchstate.replacedata.data(),
                                             int(searchstate.replacedata.size())));
    }
    const std::string membertype = f.choices[3] ? f.choices[3]->type()->name : "";

    unsigned char pattern[maxPattern];
    int length = 0;
    for (;;) {
        const int result = runSearchDialog(f, column->type()->name, membertype.c_str());
        if (result == dialogResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        searchstate.edgefile = f.edge != 0;
        if (result == 0 || result == cancelItem) {
            repaintAfterDialog();
            return -1;
        }
        if (result > lastOkItem && result != f.wildcarditem) {
            // Set, Convert, a choice or an entry: the datatype changes, and
            // (but for Set) the texts are written in the new datatype.
            const FieldBytes before = fieldbytes(f);
            changedatatype(f);
            if (result != setItem)
                showfields(f, before);
            f.shownchoice = f.choice;
            continue;
        }
        // Ok, or Enter on a check or a text field.
        if (replacing && !f.replacement[0]) {
            bell();
            message("Use space to clear");
            continue;
        }
        if (f.choice == f.shownchoice)
            applyentries(f);
        ScreenPart& chosen = f.chosen();
        if (f.wildcard && f.regex) {
            bell();
            message("Hex wildcards are for byte searches, not for expressions");
            continue;
        }
        if (f.wildcard) {
            length = parsemaskedhex(f.find, int32_t(strnlen(f.find, maxPattern)), pattern, maxPattern);
            if (f.find[0] && length == 0) {
                message("Conversion failed: give hex digits in pairs, ? for any digit");
                continue;
            }
            if (replacing && !takereplacement(f, chosen, *this))
                continue;
        } else if (f.regex && !plainascii(chosen)) {
            if (!f.forward) {
                bell();
                message("Backward regex search is only supported in ascii");
                continue;
            }
            length = int(strnlen(f.find, maxPattern));
            memcpy(pattern, f.find, size_t(length));
            if (replacing) {
                searchstate.replacetext = f.replacement;
                searchstate.replacedata.assign(searchstate.replacetext.begin(), searchstate.replacetext.end());
            }
        } else {
            length = parsepattern(chosen, f.find, pattern);
            if (f.find[0] && length == 0) {
                message("Conversion failed");
                continue;
            }
            if (replacing && !takereplacement(f, chosen, *this))
                continue;
        }
        break;
    }
    repaintAfterDialog();
    return searchwith(f.choices[f.choice], pattern, length,
                      uint32_t(f.regex * 4 + f.casesensitive * 2 + f.forward +
                               f.boundaries * 8 + f.list * 16 + f.wildcard * SEARCH_WILDCARD),
                      f.find, replacing);
}
