// The program's menu and dialogs exist twice: as the Windows resource script
// (app/skyraid.rc, compiled by windres) and as the templates app/resources.cpp registers
// for the other builds, in each language, with the texts of lang/zh.h and lang/en.h.
// Both must say the same, to the letter and the dialog unit.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/resource.h"
#include "platform/language.h"
#include "platform/resources.h"
#include "platform/network.h"
#include "platform/templates.h"
#include "source_files.h"

namespace {

// The numbers app/resource.h gives its names, as the resource compiler reads them.
std::map<std::string, long> ResourceNumbers() {
    std::map<std::string, long> numbers{{"IDOK", 1}, {"IDC_STATIC", -1}};
    const std::string header = ReadSource("app/resource.h");
    const std::regex define(R"(#define\s+(\w+)\s+(0x[0-9A-Fa-f]+|\d+))");
    for (std::sregex_iterator it(header.begin(), header.end(), define), end; it != end; ++it) {
        numbers[(*it)[1]] = std::stol((*it)[2], nullptr, 0);
    }
    return numbers;
}

// The texts of lang/zh.h and lang/en.h by their names (ZH_START, EN_START…), as the
// resource compiler's preprocessor reads them.
std::map<std::string, std::string> CatalogueTexts() {
    std::map<std::string, std::string> texts;
    const std::regex define(R"re(#define\s+((?:ZH|EN)_\w+)\s+"([^"]*)")re");
    for (const char* file : {"lang/zh.h", "lang/en.h"}) {
        const std::string header = ReadSource(file);
        for (std::sregex_iterator it(header.begin(), header.end(), define), end; it != end; ++it) {
            texts[(*it)[1]] = (*it)[2];
        }
    }
    return texts;
}

// One line of the script: its first word and the rest, with the quoted text taken out.
struct ScriptLine {
    std::string keyword;
    std::string text;                // the first "…", if any
    std::vector<std::string> words;  // what follows the text (or the keyword), split at commas
    platform::Language language;     // of the LANGUAGE statement above it
};

std::vector<ScriptLine> ScriptLines() {
    std::vector<ScriptLine> lines;
    const std::map<std::string, std::string> texts = CatalogueTexts();
    std::istringstream script(ReadSource("app/skyraid.rc"));
    const std::regex shape(R"re(^\s*(\w+)\s*(?:"([^"]*)")?\s*,?\s*(.*?)\s*$)re");
    const std::regex textName(R"(\b(?:ZH|EN)_\w+\b)");
    platform::Language language = platform::Language::Neutral;
    for (std::string raw; std::getline(script, raw);) {
        // A text's name stands for its text, quoted.
        std::smatch name;
        if (std::regex_search(raw, name, textName)) {
            const auto text = texts.find(name.str());
            EXPECT_NE(text, texts.end()) << name.str() << " is in no catalogue";
            const std::string quoted = "\"" + (text == texts.end() ? "" : text->second) + "\"";
            raw.replace(std::size_t(name.position()), std::size_t(name.length()), quoted);
        }
        std::smatch m;
        if (raw.find("//") == 0 || !std::regex_match(raw, m, shape)) continue;
        if (m[1] == "LANGUAGE") {
            const std::string which = m[3];
            language = which.find("LANG_CHINESE") == 0   ? platform::Language::Chinese
                       : which.find("LANG_ENGLISH") == 0 ? platform::Language::English
                                                         : platform::Language::Neutral;
            continue;
        }
        ScriptLine line{m[1], m[2], {}, language};
        std::istringstream rest(m[3].str());
        for (std::string word; std::getline(rest, word, ',');) {
            word.erase(0, word.find_first_not_of(' '));
            word.erase(word.find_last_not_of(' ') + 1);
            line.words.push_back(word);
        }
        lines.push_back(line);
    }
    return lines;
}

// Each case runs once a language, the language then set back to the program's default.
class ResourceScript : public ::testing::TestWithParam<platform::Language> {
protected:
    void SetUp() override { platform::SetUiLanguage(GetParam()); }
    void TearDown() override { platform::SetUiLanguage(platform::Language::Chinese); }

    // A number written out, or the number of a name.
    long Value(const std::string& word) {
        if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) {
            return std::stol(word, nullptr, 0);
        }
        if (numbers.count(word)) return numbers.at(word);
        ADD_FAILURE() << "no number for " << word;
        return 0;
    }

    // The lines of block `id KIND …` down to its last END, and the block's first line: the
    // block in the case's language, else the neutral one.
    std::vector<ScriptLine> Block(UINT id, const std::string& kind, ScriptLine* head = nullptr) {
        std::vector<ScriptLine> block = BlockIn(id, kind, GetParam(), head);
        return block.empty() ? BlockIn(id, kind, platform::Language::Neutral, head) : block;
    }
    std::vector<ScriptLine> BlockIn(UINT id, const std::string& kind, platform::Language language, ScriptLine* head) {
        std::vector<ScriptLine> block;
        bool inside = false;
        int depth = 0;
        for (const ScriptLine& line : lines) {
            if (!inside) {
                inside = line.language == language && numbers.count(line.keyword) &&
                         numbers.at(line.keyword) == long(id) &&
                         !line.words.empty() && line.words[0].rfind(kind, 0) == 0;
                if (inside && head) *head = line;
            } else if (line.keyword == "BEGIN") {
                depth++;
            } else if (line.keyword == "END") {
                if (--depth == 0) return block;
            } else {
                block.push_back(line);
            }
        }
        if (language == platform::Language::Neutral) {
            ADD_FAILURE() << kind << " " << id << " is not in the script";
        }
        return block;
    }

    std::map<std::string, long> numbers = ResourceNumbers();
    std::vector<ScriptLine> lines = ScriptLines();
};

TEST_P(ResourceScript, StringsAreTheRegisteredOnes) {
    int strings = 0;
    for (const ScriptLine& line : lines) {
        if (line.keyword.rfind("IDS_", 0) != 0 && line.keyword.rfind("IDP_", 0) != 0) continue;
        if (line.language != GetParam()) continue;
        char loaded[256];
        LoadStringUtf8(GetModuleHandleA(nullptr), UINT(Value(line.keyword)), loaded, sizeof loaded);
        EXPECT_EQ(line.text, loaded) << line.keyword;
        strings++;
    }
    EXPECT_EQ(strings, 2);
}

TEST_P(ResourceScript, MenuIsTheRegisteredOne) {
    const MenuTemplate* menu = platform::FindMenuTemplate(IDR_MENU);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> script, registered;
    for (const ScriptLine& line : Block(IDR_MENU, "MENU")) {
        // Windows has the network; a build without it leaves the hall of fame out.
        if (!line.words.empty() && Value(line.words[0]) == ID_HALL && !platform::NetworkAvailable()) continue;
        script.push_back(line.keyword + " " + line.text +
                         (line.words.empty() ? "" : " " + std::to_string(Value(line.words[0]))));
    }
    for (const MenuPopupTemplate& popup : menu->popups) {
        registered.push_back(std::string("POPUP ") + popup.text);
        for (const MenuItemTemplate& item : popup.items) {
            registered.push_back(std::string("MENUITEM ") + item.text + " " + std::to_string(item.id));
        }
    }
    EXPECT_EQ(script, registered);
}

TEST_P(ResourceScript, DialogsAreTheRegisteredOnes) {
    for (UINT id : {UINT(IDD_ABOUTBOX), UINT(IDD_SKYRAID_DIALOG)}) {
        SCOPED_TRACE(id);
        const DialogTemplate* dialog = platform::FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr);
        ScriptLine head;
        std::string caption;
        std::vector<std::string> script, registered;
        for (const ScriptLine& line : Block(id, "DIALOGEX", &head)) {
            if (line.keyword == "CAPTION") caption = line.text;
            if (line.keyword != "ICON" && line.keyword != "LTEXT" && line.keyword != "DEFPUSHBUTTON") continue;
            // ICON takes its picture where the others have their text.
            const std::size_t at = line.keyword == "ICON" ? 1 : 0;
            std::string control = line.text;
            for (std::size_t i = at; i < at + 5 && i < line.words.size(); i++) {
                control += " " + std::to_string(Value(line.words[i]));
            }
            script.push_back(control);
        }
        for (const DialogItemTemplate& item : dialog->items) {
            registered.push_back(std::string(item.text ? item.text : "") + " " + std::to_string(item.id) + " " +
                                 std::to_string(item.x) + " " + std::to_string(item.y) + " " +
                                 std::to_string(item.cx) + " " + std::to_string(item.cy));
        }
        EXPECT_EQ(caption, dialog->caption);
        EXPECT_EQ(head.words, (std::vector<std::string>{"DIALOGEX 0", "0", std::to_string(dialog->cx),
                                                       std::to_string(dialog->cy)}));
        EXPECT_EQ(script, registered);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceScript,
                         ::testing::Values(platform::Language::Chinese, platform::Language::English),
                         [](const ::testing::TestParamInfo<platform::Language>& info) {
                             return info.param == platform::Language::Chinese ? "Chinese" : "English";
                         });

}  // namespace
