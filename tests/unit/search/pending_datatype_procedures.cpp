// The datatype-tree dialogs that composed datatypes open are built with the
// editor; until they are linked in, these weak stand-ins let the search tests
// link the datatypes (a real definition replaces them without a clash).
#include "datatypes/datatype_tree.h"

__attribute__((weak)) int uplevel(DatatypeEditor*) {
    return -1;
}
__attribute__((weak)) int newcontain(DatatypeEditor*) {
    return -1;
}
__attribute__((weak)) int repeatcontain(DatatypeEditor*) {
    return -1;
}
