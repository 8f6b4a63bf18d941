// How a resource is found among its languages, the same for pictures, dialogs, menus
// and strings.
#pragma once

#include "platform/language.h"

namespace platform {

// The entry of `entries` that `matches`, in UiLanguage() if there is one, else the
// neutral one, else the first; null when none matches.
template <typename Entries, typename Matches, typename LanguageOf>
auto FindInLanguage(const Entries& entries, Matches matches, LanguageOf languageOf)
    -> decltype(&*entries.begin()) {
    decltype(&*entries.begin()) neutral = nullptr, first = nullptr;
    for (const auto& entry : entries) {
        if (!matches(entry)) continue;
        const Language language = languageOf(entry);
        if (language == UiLanguage()) return &entry;
        if (language == Language::Neutral && !neutral) neutral = &entry;
        if (!first) first = &entry;
    }
    return neutral ? neutral : first;
}

}  // namespace platform
