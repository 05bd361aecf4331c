// Registration of the datatype kinds of this folder, in list order: "BitFlags",
// "Float", "Signed", "TimeLocal", "Time_t", "ascii2ebcdic", "ebcdic2ascii",
// "UTF-8", "UTF-16LE", "UTF-16BE", "Ascii", "Composed", "Digit", "Empty",
// "Repeat".
#include "datatypes/ascii.h"
#include "datatypes/bit_flags.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/ebcdic.h"
#include "datatypes/empty.h"
#include "datatypes/floating.h"
#include "datatypes/registry.h"
#include "datatypes/signed.h"
#include "datatypes/time_stamp.h"
#include "datatypes/unicode.h"

// Binds each datatype name to a factory with the signature the registry expects. The factories
// supply the extra constructor arguments some classes need, so a caller can create a kind from its
// name and an editor alone. They are static, so functions of the same name can exist in other
// source files.
static ScreenPart* newbitflags(DatatypeEditor* e) { return new BitFlags(e); }
static ScreenPart* newfloat(DatatypeEditor* e) { return new Float(e); }
static ScreenPart* newsigned(DatatypeEditor* e) { return new Signed(e); }
static ScreenPart* newtimelocal(DatatypeEditor* e) { return new Time_t<LocalClock>(e); }
static ScreenPart* newtimeutc(DatatypeEditor* e) { return new Time_t<UtcClock>(e); }
static ScreenPart* newasciiebcdic(DatatypeEditor* e) { return new asciiebcdic(e); }
static ScreenPart* newebcdicascii(DatatypeEditor* e) { return new ebcdicascii(e); }
static ScreenPart* newascii(DatatypeEditor* e) { return new Ascii(e); }
// The registered name and the class name differ here: "Composed" creates a Contains.
static ScreenPart* newcomposed(DatatypeEditor* e) { return new Contains(e); }
static ScreenPart* newdigit(DatatypeEditor* e) { return new Digit(e, 10, 4); }
static ScreenPart* newempty(DatatypeEditor* e) { return new Empty(e, 4, "#"); }
static ScreenPart* newrepeat(DatatypeEditor* e) { return new Repeat(e, nullptr, 0); }
// One class serves the three Unicode kinds; the encoding argument is what tells them apart.
static ScreenPart* newutf8(DatatypeEditor* e) { return new Unicode(e, UnicodeEncoding::utf8); }
static ScreenPart* newutf16le(DatatypeEditor* e) { return new Unicode(e, UnicodeEncoding::utf16le); }
static ScreenPart* newutf16be(DatatypeEditor* e) { return new Unicode(e, UnicodeEncoding::utf16be); }

// Keep the order: it is the list order, and it also decides lookups by a leading part. Among these
// names "UTF" finds "UTF-8", "UTF-16" finds "UTF-16LE", and "E" finds "Empty", since the
// comparison is case-sensitive. Registration appends without looking for duplicates, so a second
// call would list the names twice.
void registerdatatypekinds() {
    registerdatatype("BitFlags", newbitflags);
    registerdatatype("Float", newfloat);
    registerdatatype("Signed", newsigned);
    registerdatatype("TimeLocal", newtimelocal);
    registerdatatype("Time_t", newtimeutc);
    registerdatatype("ascii2ebcdic", newasciiebcdic);
    registerdatatype("ebcdic2ascii", newebcdicascii);
    registerdatatype("UTF-8", newutf8);
    registerdatatype("UTF-16LE", newutf16le);
    registerdatatype("UTF-16BE", newutf16be);
    registerdatatype("Ascii", newascii);
    registerdatatype("Composed", newcomposed);
    registerdatatype("Digit", newdigit);
    registerdatatype("Empty", newempty);
    registerdatatype("Repeat", newrepeat);
}
