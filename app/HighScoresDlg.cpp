#include "app/HighScoresDlg.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/resource.h"
#include "lang/texts.h"
#include "platform/features.h"
#include "platform/program.h"
#include "platform/templates.h"
#include "replay/recording.h"

namespace {

constexpr int kRowTop = 22;
constexpr int kRowStep = 12;

// The dialog's rows change with the table, so its template is filled in each time it
// opens; the registered template points at these.
std::array<std::string, kHighScoreCount> g_rowTexts;
std::vector<DialogItemTemplate> g_items;
DialogTemplate g_template{
    IDD_HIGHSCORES, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0,
    0, 0, 250, 172, 0, ZH_HIGH_SCORES_CAPTION, {}};
const bool kRegistered = platform::RegisterDialogTemplate(g_template);

// The rows below their header: a row is 34 characters of 8 to 9 pixels (the font is
// bold), so 190 dialog units hold it whole, and the 观看 buttons stand to the right of it.

std::string RowText(std::size_t rank, const HighScore& entry) {
    // 2026-12-17T04:39:08 is shown as 2026-12-17 04:39.
    const std::string date = entry.date.substr(0, 10) + " " + entry.date.substr(11, 5);
    char text[96];
    std::snprintf(text, sizeof text, "%2zu.%7d  %s  %s", rank, entry.score, date.c_str(),
                  FormatDuration(entry.seconds).c_str());
    return text;
}

}  // namespace

CHighScoresDlg::CHighScoresDlg(std::vector<HighScore> table, std::filesystem::path replays)
    : CDialogEx(IDD_HIGHSCORES), m_table(std::move(table)), m_replays(std::move(replays)) {}

INT_PTR CHighScoresDlg::DoModal() {
    (void)kRegistered;
    g_items.clear();
    g_template.caption = UI_TEXT(HIGH_SCORES_CAPTION);
    // The close button first of the buttons: it has the focus when the table opens, by
    // Windows' rule (the first tab stop) as by ours (the default button), so Enter closes
    // the table and Tab goes on to the first 观看.
    g_items.push_back({ControlClass::Button, IDOK, 190, 150, 50, 14,
                       BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, UI_TEXT(CLOSE), 0});
    // The header's columns line up over the rows'.
    g_items.push_back(
        {ControlClass::Static, IDC_STATIC, 10, 8, 230, 8, SS_LEFT | SS_NOPREFIX, UI_TEXT(HIGH_SCORES_HEADER), 0});
    if (m_table.empty()) {
        g_items.push_back({ControlClass::Static, IDC_STATIC, 10, kRowTop, 230, 8, SS_LEFT,
                           UI_TEXT(HIGH_SCORES_EMPTY), 0});
    }
    for (std::size_t i = 0; i < m_table.size() && i < kHighScoreCount; i++) {
        g_rowTexts[i] = RowText(i + 1, m_table[i]);
        const short y = short(kRowTop + kRowStep * int(i));
        g_items.push_back({ControlClass::Static, IDC_STATIC, 10, y, 190, 8, SS_LEFT | SS_NOPREFIX,
                           g_rowTexts[i].c_str(), 0});
        std::error_code ec;
        if (platform::Supports(platform::Feature::Watch) && m_table[i].replay != "-" &&
            std::filesystem::is_regular_file(m_replays / m_table[i].replay, ec)) {
            g_items.push_back({ControlClass::Button, int(IDC_WATCH_FIRST + i), 205, short(y - 1), 35, 11,
                               WS_TABSTOP, UI_TEXT(WATCH), 0});
        }
    }
    g_template.items = g_items;
    return CDialogEx::DoModal();
}

BOOL CHighScoresDlg::OnCommand(UINT id) {
    if (id < IDC_WATCH_FIRST || id >= IDC_WATCH_FIRST + m_table.size()) return CDialogEx::OnCommand(id);
    // The recording plays in a window of its own, beside this game, from the start of
    // the chosen game.
    const HighScore& entry = m_table[id - IDC_WATCH_FIRST];
    const std::filesystem::path file = m_replays / entry.replay;
    std::vector<std::string> arguments{"--replay", file.string()};
    Recording recording;
    std::string error;
    if (ReadRecording(file.string(), recording, error)) {
        if (const int game = FindGameOver(recording, entry.score, entry.seconds)) {
            arguments.insert(arguments.end(), {"--game", std::to_string(game)});
        }
    }
    if (!platform::StartProgramCopy(arguments, &error)) {
        std::fprintf(stderr, "skyraid: %s cannot be watched: %s\n", file.string().c_str(), error.c_str());
    }
    return TRUE;
}
