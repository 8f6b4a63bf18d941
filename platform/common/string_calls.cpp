// The string calls the game makes, where the system has none of its own.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/gdi.h"

int wsprintfA(LPSTR out, LPCSTR format, ...) {
    // The Windows call writes at most 1024 characters.
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, 1025, format, args);
    va_end(args);
    return n > 1024 ? 1024 : n;
}

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }
