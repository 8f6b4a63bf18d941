// What the desktop program keeps of its runs: a recording of this run in the replays
// folder, and the table of high scores, updated at each game over.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "replay/high_scores.h"
#include "replay/recorder.h"

class HallClient;

class RunRecords {
public:
    RunRecords();
    ~RunRecords();
    RunRecords(const RunRecords&) = delete;
    RunRecords& operator=(const RunRecords&) = delete;
    // Fixes the seed (the tick count, as the game would take it), starts the recording and
    // shows the table's best score. Nothing of it stops the game: a folder that cannot be
    // written is said once on stderr. With `hall`, each game's recording goes to the hall
    // of fame as the game ends, and the whole run's as the program ends.
    void Begin(HallClient* hall = nullptr);
    // The recording's end line; called while the game still exists. A run in which no
    // game began has nothing worth keeping: its recording goes.
    void Finish();

    std::vector<HighScore> Table();
    HallClient* Hall() const { return m_hall; }
    std::filesystem::path ReplaysFolder() const { return m_replays; }

private:
    void OnGameOver(const GameResult& game);
    // The system may end the run without a word (the page hidden or left): the recording
    // is written as a whole run up to here, and the run goes on.
    void SaveNow();
    // The recording as it stands, handed to the hall's worker.
    void SendToHall();

    std::filesystem::path m_replays;
    std::optional<Recorder> m_recorder;
    HighScoreFile m_scores;
    DWORD m_startMs = 0;
    HallClient* m_hall = nullptr;
};

// Where the recordings of the player's runs are.
std::filesystem::path RecordingsFolder();

// The best score of a table, for the title screen and the HUD.
void ShowBestScore(const std::vector<HighScore>& table);
