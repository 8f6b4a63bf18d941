// Follows a run as its events reach the game: a checksum of the game's state after each
// event that can change it, the frame ticks, and each game from its start to its end.
// The recorder and the player both follow a run this way, so a replay checks itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/game.h"
#include "game/game_events.h"

// One game, from the tick that started it to the one that ended it.
struct GameResult {
    int number = 0;   // 1 for the first game of the run
    int score = 0;
    long ticks = 0;   // frame ticks that ran while it lasted, 40 ms each
    std::uint64_t check = 0;
};

// The run as it stands.
struct RunSummary {
    long ticks = 0;  // every frame tick, paused or not
    GameState state = GameState::Title;
    int score = 0;
    int lives = 0;
    int magic = 0;
    long sprites = 0;
    std::uint64_t check = 0;
};

const char* GameStateName(GameState state);  // "title", "playing", "gameover"
bool ParseGameStateName(std::string_view name, GameState& state);

class RunTracker : public GameEventListener {
public:
    void BeforeFrameTick() override;
    void BeforeStormTick() override { m_event = Event::Other; }
    void BeforeStartCommand() override { m_event = Event::Other; }
    void BeforePaint() override { m_event = Event::Paint; }
    void AfterEvent() override;

    // Whether the engine was paused at the last frame tick.
    bool WasPaused() const { return m_paused; }
    // The game that the last event ended, if it ended one.
    const std::optional<GameResult>& GameJustEnded() const { return m_ended; }
    // How many games have begun so far.
    int GamesBegun() const { return m_games; }
    RunSummary Summary() const;

private:
    enum class Event { FrameTick, Paint, Other };
    void Mix(std::uint64_t value);

    Event m_event = Event::Other;
    bool m_paused = false;
    long m_ticks = 0;
    int m_games = 0;
    long m_gameTicks = 0;
    GameState m_state = GameState::Title;
    std::uint64_t m_check = 0xcbf29ce484222325ull;  // FNV-1a, 64 bits
    std::optional<GameResult> m_ended;
};
