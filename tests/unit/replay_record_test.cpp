// Recording a run and playing it back in the same process: what reaches the game in the
// window (taps between ticks, ticks that came late or bunched up, focus changes, the
// Start command, paints on the game-over screen) must replay to the same state.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/start_values.h"
#include "game/game_events.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"
#include "platform/user_files.h"
#include "replay/player.h"
#include "replay/recorder.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    explicit GameRun(unsigned seed) {
        ResetGameGlobals();
        platform::ResetKeys();
        SetFixedSeed(seed);
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_CREATE);
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_SETFOCUS);
    }
    ~GameRun() {
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_DESTROY);
        platform::ResetKeys();
        SetFixedSeed(std::nullopt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) DispatchTimer(kFrameTimerId);
    }
    platform::MemoryWindow window{600, 450};
};

fs::path TempFile(const char* name) {
    return fs::temp_directory_path() / ("skyraid-replay-test-" + std::to_string(getpid()) + name);
}

std::string FileText(const fs::path& file) {
    std::string error;
    return platform::ReadWholeFile(file, &error).value_or("");
}

// An irregular hour in the life of the window, in a few hundred ticks.
void PlayAwkwardly(GameRun& run) {
    run.Frames(3);
    // Enter tapped between two ticks: down and up before the poll.
    platform::SetKeyDown(VK_RETURN, true);
    platform::SetKeyDown(VK_RETURN, false);
    run.Frames(1);
    ASSERT_EQ(g_gameState, GameState::Playing);
    platform::SetKeyDown(VK_SPACE, true);
    platform::SetKeyDown(VK_RIGHT, true);
    run.Frames(9);
    platform::SetKeyDown('S', true);
    run.Frames(1);
    platform::SetKeyDown('S', false);
    platform::SetKeyDown(VK_RIGHT, false);
    // A late machine: two storm ticks with no frame tick between them.
    DispatchTimer(kStormTimerId);
    DispatchTimer(kStormTimerId);
    run.Frames(2);
    // The focus goes: storm ticks go on while the frame ticks do nothing.
    DispatchWindowEvent(&run.window, WM_KILLFOCUS);
    run.Frames(5);
    DispatchTimer(kStormTimerId);
    DispatchWindowEvent(&run.window, WM_SETFOCUS);
    run.Frames(1);
    DispatchTimer(kStormTimerId);
    // Play on, firing, until the game is over; paint the game-over screen twice.
    for (int i = 0; i < 20000 && g_gameState != GameState::GameOver; i++) run.Frames(1);
    ASSERT_EQ(g_gameState, GameState::GameOver);
    platform::SetKeyDown(VK_SPACE, false);
    DispatchWindowEvent(&run.window, WM_PAINT);
    DispatchWindowEvent(&run.window, WM_PAINT);
    run.Frames(2);
    DispatchStartCommand();  // back to the title
    DispatchStartCommand();  // a new game
    DispatchStartCommand();  // greyed while playing: nothing
    run.Frames(40);
}

TEST(Recording, AnIrregularRunReplaysToTheSameStateAndChecksum) {
    const fs::path file = TempFile("-awkward.replay");
    RunSummary recorded;
    {
        GameRun run(4242);
        Recorder recorder(file, 4242, "2026-12-17 04:39:08", [] { return 0u; });
        std::vector<GameResult> overs;
        recorder.OnGameOver([&](const GameResult& g) { overs.push_back(g); });
        SetGameEventListener(&recorder);
        PlayAwkwardly(run);
        recorder.Finish();
        SetGameEventListener(nullptr);
        ASSERT_EQ(overs.size(), 1u);
        EXPECT_GT(overs[0].ticks, 0);
        recorded.score = g_score;
        recorded.sprites = long(g_pGameEngine->GetSprites().size());
    }
    std::string error;
    const std::string text = FileText(file);
    Recording recording;
    ASSERT_TRUE(ParseRecording(text, "awkward", recording, error)) << error;
    EXPECT_TRUE(recording.complete);
    EXPECT_NE(text.find("\nf 1 E\n"), std::string::npos) << "the tap of Enter is not recorded";
    EXPECT_NE(text.find("storm 0\nstorm 0\n"), std::string::npos);
    EXPECT_NE(text.find("focus-lost\n"), std::string::npos);
    EXPECT_NE(text.find("paint\npaint\n"), std::string::npos);
    EXPECT_NE(text.find("start\nstart\n"), std::string::npos);

    GameRun replay(recording.seed);
    Player player(recording, &replay.window);
    // Keys held in the window while watching do not reach the replayed game.
    platform::SetKeyDown(VK_LEFT, true);
    while (player.PlayFrame()) {
    }
    EXPECT_TRUE(player.Verified()) << (player.Mismatches().empty() ? "" : player.Mismatches()[0]);
    EXPECT_EQ(g_score, recorded.score);
    EXPECT_EQ(long(g_pGameEngine->GetSprites().size()), recorded.sprites);
    EXPECT_TRUE(GetLatchedKeyState(VK_LEFT) & 0x8000) << "the watcher's own keys were lost";
    fs::remove(file);
}

TEST(Recording, AChangedEventIsCaughtAtTheNextCheck) {
    const fs::path file = TempFile("-changed.replay");
    {
        GameRun run(4242);
        Recorder recorder(file, 4242, "", nullptr);
        SetGameEventListener(&recorder);
        PlayAwkwardly(run);
        recorder.Finish();
        SetGameEventListener(nullptr);
    }
    std::string text = FileText(file);
    // One storm tick fewer.
    text.erase(text.find("storm 0\n"), 8);
    Recording recording;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, "changed", recording, error)) << error;
    GameRun replay(recording.seed);
    Player player(recording, &replay.window);
    while (player.PlayFrame()) {
    }
    EXPECT_FALSE(player.Verified());
    ASSERT_FALSE(player.Mismatches().empty());
    EXPECT_EQ(player.Mismatches()[0].rfind("line ", 0), 0u) << player.Mismatches()[0];
    fs::remove(file);
}

}  // namespace
