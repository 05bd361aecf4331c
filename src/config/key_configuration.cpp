#include "config/key_configuration.h"

#include <cstdio>


int runKeyConfiguration(const char* file) {
    fprintf(stderr, "Key configuration mode is not available in this version%s%s\n", file ? ": " : "",
            file ? file : "");
    return 1;
}
