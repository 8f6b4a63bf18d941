// The player's language in a browser: the first of navigator.languages ("zh-CN", "en-GB").
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/language.h"

namespace {

// Returns a zero-terminated UTF-8 copy on the program's heap, which the caller must free. An empty
// list falls back to navigator.language.
EM_JS(char*, js_first_language, (), {
    const list = (typeof navigator !== 'undefined' && navigator.languages && navigator.languages.length)
        ? navigator.languages : [(typeof navigator !== 'undefined' && navigator.language) || ""];
    const text = String(list[0] || "");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

}  // namespace

namespace platform {

Language SystemLanguage() {
    char* tag = js_first_language();
    const std::string text = tag ? tag : "";
    // The std::string holds its own copy by now, so the script's buffer can go; free accepts null.
    std::free(tag);
    return LanguageOfLocale(text);
}

void UseSystemUiLanguage(Language) {}

}  // namespace platform
