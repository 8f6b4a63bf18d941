/*
 * Holds the language and the platform texts that the rest of the program asks for, with Chinese in
 * force until SetUiLanguage is called.
 */
#include "platform/language.h"

namespace platform {
namespace {

Language g_uiLanguage = Language::Chinese;
PlatformTexts g_texts;

}  // namespace

Language LanguageOfLocale(std::string_view name) {
    // "zh", "zh_CN" and "ZH-TW" count as Chinese, but "zho" does not: a third character must be a
    // separator.
    const bool chinese =
        name.size() >= 2 && (name[0] == 'z' || name[0] == 'Z') &&
        (name[1] == 'h' || name[1] == 'H') &&
        (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@');
    return chinese ? Language::Chinese : Language::English;
}

void SetUiLanguage(Language language) {
    // Neutral is replaced by the system's language before it is stored or passed on.
    g_uiLanguage = language == Language::Neutral ? SystemLanguage() : language;
    UseSystemUiLanguage(g_uiLanguage);
}

Language UiLanguage() {
    return g_uiLanguage;
}

void SetPlatformTexts(const PlatformTexts& texts) { g_texts = texts; }

const PlatformTexts& GetPlatformTexts() { return g_texts; }

}  // namespace platform
