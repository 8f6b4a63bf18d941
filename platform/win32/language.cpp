// The user's UI language, and the thread's, by which the system picks the resource
// script's LANGUAGE blocks.
#include "platform/win32/backend.h"

// After the system's headers: this file defines the platform's own calls.
#include "platform/language.h"

namespace platform {

Language SystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::Chinese
                                                                     : Language::English;
}

void UseSystemUiLanguage(Language language) {
    const LANGID id = language == Language::Chinese
                          ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                          : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    // Windows looks resources up in the thread's UI language; Wine in its locale.
    SetThreadUILanguage(id);
    SetThreadLocale(MAKELCID(id, SORT_DEFAULT));
}

}  // namespace platform
