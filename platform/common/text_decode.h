// What the common text drawing (text.cpp) asks of the system: decoding the game's GBK
// strings and the menus' UTF-8 ones (posix/text_decode.cpp, with iconv).
#pragma once

namespace platform {

// GBK (or, with `utf8`, UTF-8) bytes to code points, at most `capacity` of them; what
// cannot be decoded becomes '?'. Returns how many were written.
int DecodeText(bool utf8, const char* text, int length, char32_t* out, int capacity);

}  // namespace platform
