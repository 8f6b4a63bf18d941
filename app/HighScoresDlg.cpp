#include "app/HighScoresDlg.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/hall/HallClient.h"
#include "app/resource.h"
#include "lang/texts.h"
#include "platform/features.h"
#include "platform/program.h"
#include "platform/templates.h"
#include "replay/recording.h"

namespace {

constexpr int kRowTop = 22;
constexpr int kRowStep = 12;

// The table's columns, in dialog units, each text in a static of its own so that the
// columns line up whatever the font: rank and score stand at their right edges (a score
// of seven digits has room), date and time at their left; the 观看 buttons stand to the
// right of them.
struct Column {
    short x, width;
    DWORD align;
};
constexpr Column kRank{6, 22, SS_RIGHT}, kScore{30, 40, SS_RIGHT}, kDate{76, 84, SS_LEFT},
    kTime{162, 36, SS_LEFT}, kHall{202, 96, SS_LEFT};
constexpr std::array kColumns{kRank, kScore, kDate, kTime, kHall};
// Without a hall the last column is left out and the table is as wide as the rest.
constexpr short kWidth = 250, kHallWidth = 350;

// The dialog's rows change with the table, so its template is filled in each time it
// opens; the registered template points at these.
std::array<std::array<std::string, kColumns.size()>, kHighScoreCount> g_rowTexts;
std::size_t g_columns = kColumns.size();
std::vector<DialogItemTemplate> g_items;
DialogTemplate g_template{
    IDD_HIGHSCORES, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0,
    0, 0, 250, 172, 0, ZH_HIGH_SCORES_CAPTION, {}};
const bool kRegistered = platform::RegisterDialogTemplate(g_template);

// The game of the recording that an entry of the table is, from 1; 0 when unknown.
int GameOfEntry(const std::filesystem::path& replays, const HighScore& entry) {
    Recording recording;
    std::string error;
    if (entry.replay == "-" || !ReadRecording((replays / entry.replay).string(), recording, error)) return 0;
    return FindGameOver(recording, entry.score, entry.seconds);
}

// Where a game stands in the hall of fame, in words.
std::string HallText(const HallClient& hall, const std::vector<HallRun>& runs, const std::filesystem::path& replays,
                     const HighScore& entry) {
    const int game = GameOfEntry(replays, entry);
    if (game == 0) return "";
    const GameInHall found = FindGameInHall(runs, entry.replay, game, hall.Queued(entry.replay));
    char text[256] = "";
    switch (found.state) {
        case GameInHall::State::None: break;
        case GameInHall::State::Queued: return UI_TEXT(HALL_QUEUED);
        case GameInHall::State::Sent: return UI_TEXT(HALL_SENT);
        case GameInHall::State::Accepted:
            if (found.rank == 0) return UI_TEXT(HALL_ACCEPTED);
            std::snprintf(text, sizeof text, UI_TEXT(HALL_RANK), found.rank);
            break;
        case GameInHall::State::Refused: std::snprintf(text, sizeof text, UI_TEXT(HALL_REFUSED), found.reason.c_str()); break;
    }
    return text;
}

std::array<std::string, kColumns.size()> RowTexts(std::size_t rank, const HighScore& entry, std::string hall) {
    // 2026-12-17T04:39:08 is shown as 2026-12-17 04:39.
    return {std::to_string(rank) + ".", std::to_string(entry.score),
            entry.date.substr(0, 10) + " " + entry.date.substr(11, 5),
            FormatDuration(entry.seconds), std::move(hall)};
}

// One line of the table, a static for each column.
void AddLine(short y, const std::array<const char*, kColumns.size()>& texts, DWORD firstStyle = 0) {
    for (std::size_t i = 0; i < g_columns; i++) {
        g_items.push_back({ControlClass::Static, IDC_STATIC, kColumns[i].x, y, kColumns[i].width, 8,
                           kColumns[i].align | SS_NOPREFIX | (i == 0 ? firstStyle : 0), texts[i],
                           0});
    }
}

}  // namespace

CHighScoresDlg::CHighScoresDlg(std::vector<HighScore> table, std::filesystem::path replays, const HallClient* hall)
    : CDialogEx(IDD_HIGHSCORES), m_table(std::move(table)), m_replays(std::move(replays)), m_pHall(hall) {}

INT_PTR CHighScoresDlg::DoModal() {
    (void)kRegistered;
    g_items.clear();
    g_template.caption = UI_TEXT(HIGH_SCORES_CAPTION);
    g_columns = m_pHall ? kColumns.size() : kColumns.size() - 1;
    const short width = m_pHall ? kHallWidth : kWidth;
    g_template.cx = width;
    // The close button first: it has the focus when the table opens, by Windows' rule
    // (the first tab stop) as by ours (the default button), so Enter closes the table and
    // Tab goes on to the first 观看. The buttons make one group and the texts another, so
    // that the arrow keys move among the buttons only.
    g_items.push_back({ControlClass::Button, IDOK, short(width - 60), 150, 50, 14,
                       BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, UI_TEXT(CLOSE), 0});
    const std::size_t rows = std::min(m_table.size(), kHighScoreCount);
    for (std::size_t i = 0; i < rows; i++) {
        std::error_code ec;
        if (platform::Supports(platform::Feature::Watch) && m_table[i].replay != "-" &&
            std::filesystem::is_regular_file(m_replays / m_table[i].replay, ec)) {
            g_items.push_back({ControlClass::Button, int(IDC_WATCH_FIRST + i), short(width - 45),
                               short(kRowTop + kRowStep * int(i) - 1), 35, 11, WS_TABSTOP,
                               UI_TEXT(WATCH), 0});
        }
    }
    AddLine(8,
            {UI_TEXT(HIGH_SCORES_RANK), UI_TEXT(HIGH_SCORES_SCORE), UI_TEXT(HIGH_SCORES_DATE),
             UI_TEXT(HIGH_SCORES_TIME), UI_TEXT(HIGH_SCORES_HALL)},
            WS_GROUP);
    if (m_table.empty()) {
        g_items.push_back({ControlClass::Static, IDC_STATIC, 10, kRowTop, 230, 8, SS_LEFT,
                           UI_TEXT(HIGH_SCORES_EMPTY), 0});
    }
    const std::vector<HallRun> runs = m_pHall ? m_pHall->Runs() : std::vector<HallRun>();
    for (std::size_t i = 0; i < rows; i++) {
        g_rowTexts[i] = RowTexts(i + 1, m_table[i], m_pHall ? HallText(*m_pHall, runs, m_replays, m_table[i]) : "");
        AddLine(short(kRowTop + kRowStep * int(i)),
                {g_rowTexts[i][0].c_str(), g_rowTexts[i][1].c_str(), g_rowTexts[i][2].c_str(),
                 g_rowTexts[i][3].c_str(), g_rowTexts[i][4].c_str()});
    }
    g_template.items = g_items;
    return CDialogEx::DoModal();
}

BOOL CHighScoresDlg::OnCommand(UINT id) {
    if (id < IDC_WATCH_FIRST || id >= IDC_WATCH_FIRST + m_table.size())
        return CDialogEx::OnCommand(id);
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
        std::fprintf(stderr, "skyraid: %s cannot be watched: %s\n", file.string().c_str(),
                     error.c_str());
    }
    return TRUE;
}
