// The locale's language, as POSIX orders the variables. A browser build reads
// navigator.languages here instead.
#include "platform/language.h"

#include <cstdlib>

namespace platform {

Language SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageOfLocale(value);
    }
    return Language::English;
}

void UseSystemUiLanguage(Language) {}

}  // namespace platform
