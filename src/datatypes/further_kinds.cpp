// Registration of the further datatypes, in list order: "BitContain",
// "BitFlags", "Float", "Signed", "TimeLocal", "Time_t", "ascii2ebcdic",
// "ebcdic2ascii". The file belongs to the engineer of those datatypes; it
// registers what exists so far.
#include "datatypes/registry.h"

void registerfurtherdatatypes() {}
