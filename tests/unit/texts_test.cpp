// The program's texts in both its languages: every text has both, with the same format
// arguments and menu letters; each fits the control that shows it; the locale, the
// settings and the registered resources pick the language.
#include "lang/texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/resource.h"
#include "game/game.h"
#include "platform/common/gdi_objects.h"
#include "platform/language.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/templates.h"
#include "source_files.h"

namespace {

using platform::Language;

// The texts of one catalogue file by name, without the language's prefix.
std::map<std::string, std::string> Catalogue(const char* file, const char* prefix) {
    std::map<std::string, std::string> texts;
    const std::string header = ReadSource(file);
    const std::regex define(std::string(R"re(#define\s+)re") + prefix +
                            R"re(_(\w+)\s+"([^"]*)")re");
    for (std::sregex_iterator it(header.begin(), header.end(), define), end; it != end; ++it) {
        texts[(*it)[1]] = (*it)[2];
    }
    return texts;
}

// The printf conversions of a text, in order ("%d", "%s"…; "%%" is not one).
std::vector<std::string> Conversions(const std::string& text) {
    std::vector<std::string> out;
    const std::regex conversion(
        R"(%[-+ #0]*[0-9*]*(?:\.[0-9*]+)?(?:hh|h|ll|l|z|j|t)?[diouxXcspfeEgG])");
    for (std::sregex_iterator it(text.begin(), text.end(), conversion), end; it != end; ++it)
        out.push_back(it->str());
    return out;
}

class LanguageTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SetUiLanguage(Language::Chinese); }
};

TEST(Texts, EveryTextHasBothLanguagesWithTheSameArgumentsAndMenuLetter) {
    const auto zh = Catalogue("lang/zh.h", "ZH");
    const auto en = Catalogue("lang/en.h", "EN");
    ASSERT_GT(zh.size(), 20u);
    for (const auto& [name, text] : zh) {
        SCOPED_TRACE(name);
        const auto english = en.find(name);
        ASSERT_NE(english, en.end()) << "no English for " << name;
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(english->second.empty());
        EXPECT_EQ(Conversions(text), Conversions(english->second));
        // A menu letter in one language and none in the other would lose the Alt key.
        EXPECT_EQ(platform::MnemonicOf(text) != 0, platform::MnemonicOf(english->second) != 0);
    }
    for (const auto& [name, text] : en) EXPECT_TRUE(zh.count(name)) << "no Chinese for " << name;
    // A broken argument list is caught: the check itself sees a difference.
    EXPECT_NE(Conversions("%d 分, %s"), Conversions("%s, score %d"));
}

// The game names its command and draws its prompt in Chinese itself; the catalogue's
// Chinese must be the same.
TEST(Texts, TheGamesOwnTextsAreTheChineseOnes) {
    const GameState saved = g_gameState;
    const struct {
        GameState state;
        const char* text;
    } commands[] = {{GameState::Title, ZH_START},
                    {GameState::Playing, ZH_PLAYING},
                    {GameState::GameOver, ZH_CONTINUE}};
    for (const auto& c : commands) {
        g_gameState = c.state;
        EXPECT_STREQ(GetStartCommandState().text, c.text);
    }
    g_gameState = saved;

    // The prompt is in code page 936 there, in UTF-8 here.
    iconv_t toGbk = iconv_open("GBK", "UTF-8");
    ASSERT_NE(toGbk, iconv_t(-1));
    std::string utf8 = ZH_GAME_OVER_PROMPT;
    char gbk[64] = {};
    char* in = utf8.data();
    char* out = gbk;
    std::size_t inLeft = utf8.size(), outLeft = sizeof gbk - 1;
    ASSERT_NE(iconv(toGbk, &in, &inLeft, &out, &outLeft), std::size_t(-1));
    iconv_close(toGbk);
    EXPECT_STREQ(gbk,
                 "\xC7\xEB\xB0\xB4 \xBF\xD5\xB8\xF1\xBC\xFC \xBC\xCC\xD0\xF8\xD3\xCE\xCF\xB7...");
}

// Each text, in the program's font, fits the control that shows it, in both languages.
TEST_F(LanguageTest, EveryDialogTextFitsItsControl) {
    const auto fits = [](const char* text, int widthUnits) {
        const std::string shown = platform::StripMnemonic(text).text;
        const int width = platform::MeasureUtf8Text(shown.c_str(), int(shown.size()));
        EXPECT_GT(width, 0) << text;
        EXPECT_LE(width, platform::DialogUnitsToPixelsX(widthUnits)) << text;
    };
    for (const Language language : {Language::Chinese, Language::English}) {
        platform::SetUiLanguage(language);
        const DialogTemplate* about = platform::FindDialogTemplate(IDD_ABOUTBOX);
        ASSERT_NE(about, nullptr);
        for (const DialogItemTemplate& item : about->items) {
            if (item.text)
                fits(item.text, item.cx - (item.controlClass == ControlClass::Button ? 4 : 0));
        }
        // The table of high scores: its columns (rank, score, date, time: 22, 40, 84 and
        // 36 units) under their headers, the empty line 200 units, the buttons 35 and 50.
        const std::pair<const char*, int> cells[] = {
            {UI_TEXT(HIGH_SCORES_RANK), 22}, {UI_TEXT(HIGH_SCORES_SCORE), 40},
            {UI_TEXT(HIGH_SCORES_DATE), 84}, {UI_TEXT(HIGH_SCORES_TIME), 36},
            {"10.", 22}, {"1234567", 40}, {"2026-12-17 04:39", 84}, {"1:02:03", 36},
            {UI_TEXT(HIGH_SCORES_EMPTY), 200}, {UI_TEXT(WATCH), 35 - 4}, {UI_TEXT(OK), 50 - 4}};
        for (const auto& [text, units] : cells) fits(text, units);
    }
}

TEST_F(LanguageTest, LocaleNamesAndSettingsPickTheLanguage) {
    const struct {
        const char* locale;
        Language language;
    } locales[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW", Language::Chinese},
        {"zh-Hans", Language::Chinese},     {"zh", Language::Chinese},
        {"en_US.UTF-8", Language::English}, {"de_DE@euro", Language::English},
        {"C", Language::English},           {"", Language::English},
        {"zu_ZA", Language::English},       {"z", Language::English},
    };
    for (const auto& c : locales)
        EXPECT_EQ(platform::LanguageOfLocale(c.locale), c.language) << c.locale;

    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
    const struct {
        const char *all, *messages, *lang;
        Language language;
    } variables[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", Language::English},
        {"zh_CN.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Language::Chinese},
        {"", "", "zh_SG", Language::Chinese},
        {nullptr, nullptr, nullptr, Language::English},
    };
    for (const auto& c : variables) {
        const auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(platform::SystemLanguage(), c.language) << (c.lang ? c.lang : "(no LANG)");
        platform::SetUiLanguage(Language::Neutral);
        EXPECT_EQ(platform::UiLanguage(), c.language);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);

    EXPECT_EQ(ParseLanguage("zh"), Language::Chinese);
    EXPECT_EQ(ParseLanguage("en"), Language::English);
    EXPECT_EQ(ParseLanguage("auto"), Language::Neutral);
    for (const char* bad : {"", "EN", "english", "zh_CN"})
        EXPECT_EQ(ParseLanguage(bad), std::nullopt) << bad;
}

// Menus, dialogs, strings and the title picture come in the language set; a resource
// with no entry in it falls back to its neutral one.
TEST_F(LanguageTest, ResourcesFollowTheLanguage) {
    const platform::EmbeddedResource* titles[2] = {};
    int at = 0;
    for (const Language language : {Language::Chinese, Language::English}) {
        platform::SetUiLanguage(language);
        const bool english = language == Language::English;
        EXPECT_STREQ(UI_TEXT(START), english ? "Start" : "开始");
        const MenuTemplate* menu = platform::FindMenuTemplate(IDR_MENU);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->popups[0].text, english ? EN_GAME_MENU : ZH_GAME_MENU);
        EXPECT_STREQ(platform::FindString(IDS_ABOUTBOX),
                     english ? EN_ABOUT_SYSTEM_ITEM : ZH_ABOUT_SYSTEM_ITEM);
        EXPECT_STREQ(platform::FindDialogTemplate(IDD_ABOUTBOX)->caption,
                     english ? EN_ABOUT_CAPTION : ZH_ABOUT_CAPTION);
        EXPECT_STREQ(platform::FindDialogTemplate(IDD_SKYRAID_DIALOG)->caption,
                     "Skyraid");  // one for both
        titles[at] = platform::FindResource(141);
        ASSERT_NE(titles[at], nullptr);
        EXPECT_EQ(titles[at]->language, language);
        at++;
        // Pictures without words have one for every language.
        ASSERT_NE(platform::FindResource(133), nullptr);
        EXPECT_EQ(platform::FindResource(133)->language, Language::Neutral);
    }
    EXPECT_EQ(titles[0]->size, titles[1]->size);
}

}  // namespace
