/*
 * Keeps one static text, empty at the start, which a new vsnprintf call overwrites and ends with
 * NUL.
 */
#include "core/config_error.h"

#include <cstdarg>
#include <cstdio>

namespace {
char errorText[configErrorCapacity + 1];
}

void configErrorf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(errorText, sizeof errorText, fmt, ap);
    va_end(ap);
}

const char* configError() { return errorText; }

void clearConfigError() { errorText[0] = '\0'; }
