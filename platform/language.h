// The language the program speaks to the player: Chinese or English, chosen once at
// start-up from the system (or the player's setting) before any text is shown. Texts,
// dialog templates, menus and pictures registered for a language are found by it.
#pragma once

#include <string_view>

namespace platform {

// Neutral: a resource for every language, or, as a choice, "whatever the system says".
enum class Language { Neutral, Chinese, English };

// Chinese for a Chinese locale or language tag ("zh_CN.UTF-8", "zh_TW", "zh-Hans", "zh"),
// English for any other, the empty name and "C" included.
Language LanguageOfLocale(std::string_view name);

// The player's language as the system gives it: on Linux the locale of messages
// (LC_ALL, then LC_MESSAGES, then LANG, the first one set); on Windows the user's UI
// language; in a browser the first of navigator.languages. Each backend has its own.
Language SystemLanguage();

// The language of everything shown from now on; Neutral asks SystemLanguage(). Until it
// is called the program speaks Chinese (the simulator and the tests rely on it).
void SetUiLanguage(Language language);
Language UiLanguage();

// The words the platform shows of its own, in the player's language: the program hands
// them over once it has chosen the language, so that platform/ holds no texts. Empty
// until then.
struct PlatformTexts {
    const char* closeItem = "";  // the drawn window menu's Close, with its marked letter
    const char* pageEnded = "";  // the page, once the program has ended
    const char* pageAgain = "";  // and how to start it again
};
void SetPlatformTexts(const PlatformTexts& texts);
const PlatformTexts& GetPlatformTexts();

// The backend's part of SetUiLanguage: on Windows, the thread's UI language, by which
// the system picks dialogs, menus and strings from the resource script.
void UseSystemUiLanguage(Language language);

}  // namespace platform
