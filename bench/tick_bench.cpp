// The cost of one frame tick with a crowded field, split into the update pass (with its
// collision step) and the drawing, for the grid collision step and the all-pairs one.
//
// The states are real seeded games: aliens spawned by the game's own SpawnAlien, then
// warm-up ticks so that they spread out, fire, and leave missiles and explosions behind.
//   title   an idle title screen
//   played  a game with the car firing and meteor storms falling (its lives are topped
//           up before every tick, so that it stays a game in play)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "game/game.h"
#include "platform/crt.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"

namespace {

enum Scenario { kTitle = 0, kPlayed = 1 };
constexpr int kWarmUpTicks = 750;
const char* const kScenarioNames[] = {"title", "played"};

class Game {
public:
    Game(Scenario scenario, int sprites, bool allPairs) : m_scenario(scenario), m_window(600, 450) {
        SetFixedSeed(2024);
        MyGameEngine::HandleEvent(&m_window, WM_CREATE);
        MyGameEngine::HandleEvent(&m_window, WM_SETFOCUS);
        if (scenario == kPlayed) {
            StartNewGame();
            platform::SetKeyDown(VK_SPACE, true);
        }
        // The aliens arrive over 30 s of play, so that they spread over the field as they
        // do in a long game; about two sprites per alien once their missiles and
        // explosions are in the air. Both steps play the same game: the warm-up takes the
        // quick one.
        const int aliens = sprites * 10 / 21;
        for (int i = 0; i < kWarmUpTicks; i++) {
            for (int k = aliens * i / kWarmUpTicks; k < aliens * (i + 1) / kWarmUpTicks; k++) SpawnAlien();
            Tick(false);
        }
        g_pGameEngine->SetAllPairsCollisions(allPairs);
    }
    ~Game() {
        platform::ResetKeys();
        MyGameEngine::HandleEvent(&m_window, WM_DESTROY);
        SetFixedSeed(std::nullopt);
    }

    // One frame tick as the frame timer runs it; returns the seconds of the update pass
    // and of the drawing.
    std::pair<double, double> Tick(bool measure) {
        using Clock = std::chrono::steady_clock;
        m_tick++;
        if (m_scenario == kPlayed) {
            g_numLives = 3;
            g_gameState = GameState::Playing;
            platform::SetKeyDown('S', m_tick % 40 == 0);
            platform::SetKeyDown(VK_RIGHT, m_tick % 60 < 20);
            platform::SetKeyDown(VK_LEFT, m_tick % 60 >= 40);
            PollKeyboard();
            platform::EndKeyPoll();
            if (g_magicCount > 0 && m_tick % 12 == 0) OnStormTimer();
        }
        // AdvanceFrame, in its parts.
        if (!measure) {
            AdvanceFrame();
            return {0, 0};
        }
        const auto t0 = Clock::now();
        if (crt::rand() % g_difficulty == 0) SpawnAlien();
        g_pBackground->Update();
        g_pGameEngine->UpdateSprites();
        const auto t1 = Clock::now();
        RenderFrame(g_hOffscreenDC);
        HDC window = GetDC(&m_window);
        BitBlt(window, 0, 0, 600, 450, g_hOffscreenDC, 0, 0, SRCCOPY);
        ReleaseDC(&m_window, window);
        const auto t2 = Clock::now();
        return {std::chrono::duration<double>(t1 - t0).count(),
                std::chrono::duration<double>(t2 - t1).count()};
    }

private:
    Scenario m_scenario;
    platform::MemoryWindow m_window;
    long m_tick = 0;
};

// Mean update seconds per tick, by scenario, size and collision step, for the summary.
std::map<std::tuple<int, int, bool>, double> g_updateSeconds;

void TickCost(benchmark::State& state) {
    const auto scenario = Scenario(state.range(0));
    const int sprites = int(state.range(1));
    const bool allPairs = state.range(2) != 0;
    Game game(scenario, sprites, allPairs);
    double update = 0, draw = 0;
    for (auto _ : state) {
        auto [u, d] = game.Tick(true);
        update += u;
        draw += d;
        state.SetIterationTime(u + d);
    }
    const double n = double(state.iterations());
    state.counters["sprites"] = double(g_pGameEngine->GetSprites().size());
    state.counters["update_ms"] = update / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.SetLabel(std::string(kScenarioNames[scenario]) + (allPairs ? " all-pairs" : " grid"));
    g_updateSeconds[{scenario, sprites, allPairs}] = update / n;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int scenario : {kTitle, kPlayed})
        for (int sprites : {1000, 3000, 10000, 20000})
            for (int allPairs : {0, 1}) b->Args({scenario, sprites, allPairs});
}

BENCHMARK(TickCost)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nupdate pass (with its collision step), ms per tick\n");
    std::printf("%-8s %8s %10s %10s %8s\n", "state", "sprites", "grid", "all-pairs", "ratio");
    for (const auto& [key, gridSeconds] : g_updateSeconds) {
        const auto [scenario, sprites, allPairs] = key;
        if (allPairs) continue;
        auto other = g_updateSeconds.find({scenario, sprites, true});
        if (other == g_updateSeconds.end()) continue;
        std::printf("%-8s %8d %10.2f %10.2f %7.1fx\n", kScenarioNames[scenario], sprites,
                    gridSeconds * 1e3, other->second * 1e3, other->second / gridSeconds);
    }
    return 0;
}
