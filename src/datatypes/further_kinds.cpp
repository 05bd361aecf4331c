// Registration of the further datatypes, in list order: "BitContain",
// "BitFlags", "Float", "Signed", "TimeLocal", "Time_t", "ascii2ebcdic",
// "ebcdic2ascii".
#include "datatypes/bit_contain.h"
#include "datatypes/bit_flags.h"
#include "datatypes/ebcdic.h"
#include "datatypes/floating.h"
#include "datatypes/registry.h"
#include "datatypes/signed.h"
#include "datatypes/time_stamp.h"

// Pairs datatype names with small factory functions and appends the pairs to the datatype
// registry. Each factory allocates a new datatype for the editor it is given; nothing is built
// until the registry's user calls one.
static ScreenPart* newbitcontain(DatatypeEditor* e) { return new BitContain(e); }
static ScreenPart* newbitflags(DatatypeEditor* e) { return new BitFlags(e); }
static ScreenPart* newfloat(DatatypeEditor* e) { return new Float(e); }
static ScreenPart* newsigned(DatatypeEditor* e) { return new Signed(e); }
// Both time kinds are the same template and differ in the clock alone.
static ScreenPart* newtimelocal(DatatypeEditor* e) { return new Time_t<LocalClock>(e); }
static ScreenPart* newtimeutc(DatatypeEditor* e) { return new Time_t<UtcClock>(e); }
static ScreenPart* newasciiebcdic(DatatypeEditor* e) { return new asciiebcdic(e); }
static ScreenPart* newebcdicascii(DatatypeEditor* e) { return new ebcdicascii(e); }

// The order matters beyond the list, because finddatatype accepts a leading part and takes the
// first match: among these names "Time" finds "TimeLocal", and "Bit" finds "BitContain".
void registerfurtherdatatypes() {
    registerdatatype("BitContain", newbitcontain);
    registerdatatype("BitFlags", newbitflags);
    registerdatatype("Float", newfloat);
    registerdatatype("Signed", newsigned);
    registerdatatype("TimeLocal", newtimelocal);
    registerdatatype("Time_t", newtimeutc);
    registerdatatype("ascii2ebcdic", newasciiebcdic);
    registerdatatype("ebcdic2ascii", newebcdicascii);
}
