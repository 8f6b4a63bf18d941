// The table of high scores, from the game menu's 最高分... item: rank, score, date and
// length of the ten best games, each with a button that opens its recording in a window
// of its own, and, when the run sends to a hall of fame, where each game stands there.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/dialog.h"
#include "replay/high_scores.h"

class HallClient;

class CHighScoresDlg : public CDialogEx {
public:
    CHighScoresDlg(std::vector<HighScore> table, std::filesystem::path replays, const HallClient* hall = nullptr);

    INT_PTR DoModal() override;

protected:
    BOOL OnCommand(UINT id) override;

private:
    std::vector<HighScore> m_table;
    std::filesystem::path m_replays;
    const HallClient* m_pHall;
};
