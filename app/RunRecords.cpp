#include "app/RunRecords.h"

#include <cstdio>
#include <ctime>

#include "app/hall/HallClient.h"
#include "game/game_events.h"
#include "platform/crt.h"
#include "platform/program.h"
#include "platform/user_files.h"
#include "replay/replay_files.h"

void ShowBestScore(const std::vector<HighScore>& table) {
    SetBestScore(table.empty() ? std::nullopt : std::optional<int>(table.front().score));
}

std::filesystem::path RecordingsFolder() { return platform::UserFolderPath(platform::UserFolder::State) / "replays"; }

RunRecords::RunRecords()
    : m_replays(RecordingsFolder()),
      m_scores(platform::UserFolderPath(platform::UserFolder::Data)) {}

RunRecords::~RunRecords() {
    if (m_recorder) platform::SetSaveNowHandler(nullptr);
}

void RunRecords::Begin(HallClient* hall) {
    m_hall = hall;
    m_startMs = GetTickCount();
    const unsigned seed = m_startMs;
    SetFixedSeed(seed);

    const std::vector<HighScore> table = m_scores.Load();
    m_scores.CheckWritable();  // said at once rather than at the first game over
    ShowBestScore(table);

    const std::time_t now = std::time(nullptr);
    std::string error;
    const std::filesystem::path file = NewRecordingFile(m_replays, now, &error);
    if (file.empty()) {
        // The games still count for the table.
        std::fprintf(stderr, "skyraid: this run is not recorded: %s\n", error.c_str());
    } else {
        std::vector<std::string> named;
        for (const HighScore& entry : table) named.push_back(entry.replay);
        PruneRecordings(m_replays, kRecordingsKept, named);
    }

    m_recorder.emplace(file, seed, LocalDateTime(now, ' '),
                       [this] { return std::uint64_t(DWORD(GetTickCount() - m_startMs)); });
    m_recorder->OnGameOver([this](const GameResult& game) { OnGameOver(game); });
    SetGameEventListener(&*m_recorder);
    platform::SetSaveNowHandler([this] { SaveNow(); });
}

void RunRecords::Finish() {
    if (!m_recorder) return;
    platform::SetSaveNowHandler(nullptr);
    if (m_recorder->GamesBegun() == 0) {
        m_recorder->RemoveFile();
    } else {
        m_recorder->Finish();
        SendToHall();
    }
}

void RunRecords::SendToHall() {
    // A run that is not recorded has nothing to prove its games with.
    if (m_hall && !m_recorder->File().empty()) m_hall->Submit(m_recorder->File().filename().string(), m_recorder->Text());
}

void RunRecords::SaveNow() {
    if (m_recorder->GamesBegun() == 0) {
        m_recorder->RemoveFile();
    } else {
        m_recorder->FlushAsEnded();
    }
}

std::vector<HighScore> RunRecords::Table() { return m_scores.Load(); }

void RunRecords::OnGameOver(const GameResult& game) {
    HighScore entry;
    entry.score = game.score;
    entry.date = LocalDateTime(std::time(nullptr), 'T');
    entry.seconds = game.ticks * long(kFrameTimerMs) / 1000;
    entry.replay = m_recorder->File().empty() ? "-" : m_recorder->File().filename().string();
    ShowBestScore(m_scores.Add(entry));
    SendToHall();
}
