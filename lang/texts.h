// The program's texts in the player's language: UI_TEXT(START) is ZH_START or EN_START,
// as platform::UiLanguage() says. Adding a text: one line in lang/zh.h, one in lang/en.h.
#pragma once

#include "lang/en.h"
#include "lang/zh.h"
#include "platform/language.h"

#define UI_TEXT(name) \
    (::platform::UiLanguage() == ::platform::Language::English ? EN_##name : ZH_##name)
