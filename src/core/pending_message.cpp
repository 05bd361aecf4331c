/*
 * Keeps one message in a fixed static buffer, so storing it allocates nothing; each new text
 * replaces the last.
 */
#include "core/pending_message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
char pending[pendingMessageCapacity + 1];
}

void setPendingMessage(const char* text) {
    std::size_t n = strnlen(text, pendingMessageCapacity);
    // memmove, since text may point into pending itself, as the pointer from pendingMessage()
    // does.
    memmove(pending, text, n);
    pending[n] = '\0';
}

void pendingMessagef(const char* fmt, ...) {
    char buf[255];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    setPendingMessage(buf);
}

const char* pendingMessage() { return pending; }

void clearPendingMessage() { pending[0] = '\0'; }
