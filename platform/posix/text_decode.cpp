// The game's GBK strings and the menus' UTF-8 ones decoded with iconv.
#include "platform/common/text_decode.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

// Returns how many code points were written, at most `capacity`; no terminator is added.
int DecodeText(bool utf8, const char* text, int length, char32_t* out, int capacity) {
    // The converters live as long as the process.
    static const iconv_t fromGbk = iconv_open("UTF-32LE", "GBK");
    static const iconv_t fromUtf8 = iconv_open("UTF-32LE", "UTF-8");
    iconv_t converter = utf8 ? fromUtf8 : fromGbk;
    int count = 0;
    if (converter == iconv_t(-1)) {
        // Without a converter each byte from 0x80 up becomes its own '?', so a two-byte GBK
        // character gives two.
        for (int i = 0; i < length && count < capacity; i++) {
            out[count++] = static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i]) : U'?';
        }
        return count;
    }
    // The converter outlives the call, so state left by an earlier string is cleared.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = size_t(length);
    while (inLeft > 0 && count < capacity) {
        char* outPtr = reinterpret_cast<char*>(out + count);
        size_t outLeft = size_t(capacity - count) * sizeof(char32_t);
        const size_t before = outLeft;
        size_t r = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        // Counted before r is tested, as iconv may fail after converting some characters: GBK
        // bytes 41 FF 42 store 'A', then '?' for FF, then 'B' on the next pass.
        count += int((before - outLeft) / sizeof(char32_t));
        if (r == size_t(-1) && errno != E2BIG && count < capacity) {  // an undecodable byte
            out[count++] = U'?';
            in++;
            inLeft--;
        } else if (r == size_t(-1)) {
            break;
        }
    }
    return count;
}

}  // namespace platform
