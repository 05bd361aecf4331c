// The tree procedures' logic until it lands: each refuses with a bell.
#include "datatypes/datatype_tree.h"
#include "datatypes/editor_interface.h"

int repeatcontain(DatatypeEditor* e) {
    e->bell();
    return -1;
}

int uplevel(DatatypeEditor* e) {
    e->bell();
    return -1;
}

int newcontain(DatatypeEditor* e) {
    e->bell();
    return -1;
}
