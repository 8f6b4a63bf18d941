#include "replay/run_tracker.h"

#include "game/catalogue.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Title: return "title";
        case GameState::Playing: return "playing";
        case GameState::GameOver: return "gameover";
    }
    return "?";
}

bool ParseGameStateName(std::string_view name, GameState& state) {
    for (GameState s : {GameState::Title, GameState::Playing, GameState::GameOver}) {
        if (name == GameStateName(s)) {
            state = s;
            return true;
        }
    }
    return false;
}

void RunTracker::BeforeFrameTick() {
    m_event = Event::FrameTick;
    m_paused = g_pGameEngine && g_pGameEngine->IsPaused();
}

void RunTracker::Mix(std::uint64_t value) {
    for (int i = 0; i < 8; i++) {
        m_check ^= (value >> (8 * i)) & 0xFF;
        m_check *= 0x100000001b3ull;
    }
}

void RunTracker::AfterEvent() {
    m_ended.reset();
    // A paint changes nothing but the random generator, which the later ticks show.
    if (m_event == Event::Paint || !g_pGameEngine) return;
    const bool ran = m_event == Event::FrameTick && !m_paused;
    if (m_event == Event::FrameTick) m_ticks++;

    if (g_gameState == GameState::Playing && m_state != GameState::Playing) {
        m_games++;
        m_gameTicks = 0;
    }
    if (ran && (g_gameState == GameState::Playing || m_state == GameState::Playing)) m_gameTicks++;

    Mix(std::uint64_t(m_event == Event::FrameTick) | std::uint64_t(m_paused) << 1);
    Mix(std::uint64_t(g_gameState));
    Mix(std::uint32_t(g_score));
    Mix(std::uint32_t(g_numLives));
    Mix(std::uint32_t(g_magicCount));
    Mix(std::uint32_t(g_fireDelay));
    Mix(std::uint32_t(g_difficulty));
    const auto& sprites = g_pGameEngine->GetSprites();
    Mix(sprites.size());
    for (const auto& sprite : sprites) {
        const RECT at = sprite->GetPosition();
        const POINT v = sprite->GetVelocity();
        Mix(PictureNumber(sprite->GetBitmap()));
        Mix(std::uint64_t(std::uint32_t(at.left)) << 32 | std::uint32_t(at.top));
        Mix(std::uint64_t(std::uint32_t(v.x)) << 32 | std::uint32_t(v.y));
        Mix(std::uint64_t(std::uint32_t(sprite->GetCurFrame())) << 1 | sprite->IsDying());
    }

    if (m_state == GameState::Playing && g_gameState == GameState::GameOver) {
        m_ended = GameResult{m_games, g_score, m_gameTicks, m_check};
    }
    m_state = g_gameState;
}

RunSummary RunTracker::Summary() const {
    RunSummary summary;
    summary.ticks = m_ticks;
    summary.state = g_gameState;
    summary.score = g_score;
    summary.lives = g_numLives;
    summary.magic = g_magicCount;
    summary.sprites = g_pGameEngine ? long(g_pGameEngine->GetSprites().size()) : 0;
    summary.check = m_check;
    return summary;
}
