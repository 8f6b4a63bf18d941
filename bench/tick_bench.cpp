// The cost of one frame tick with a crowded field, split into the update pass (with its
// collision step) and the drawing, for the grid collision step and the all-pairs one.
//
// The states are real seeded games: aliens spawned by the game's own SpawnAlien, then
// warm-up ticks so that they spread out, fire, and leave missiles and explosions behind.
//   title   an idle title screen
//   played  a game with the car firing and meteor storms falling (its lives are topped
//           up before every tick, so that it stays a game in play)
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <map>
#include <string>

#include "game/game.h"
#include "platform/crt.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"

namespace {

// The processor time of this thread, in seconds: the machine is shared, and a wall clock
// would count the time other programs take from it.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

enum Scenario { kTitle = 0, kPlayed = 1 };
constexpr int kWarmUpTicks = 750;
const char* const kScenarioNames[] = {"title", "played"};

class Game {
public:
    Game(Scenario scenario, int sprites, bool allPairs) : m_scenario(scenario), m_window(600, 450) {
        SetFixedSeed(2024);
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_CREATE);
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_SETFOCUS);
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
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_DESTROY);
        SetFixedSeed(std::nullopt);
    }

    // One frame tick as the frame timer runs it; returns the processor seconds of the
    // update pass and of the drawing.
    std::pair<double, double> Tick(bool measure) {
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
        const double t0 = ThreadSeconds();
        if (OneChanceIn(g_difficulty)) SpawnAlien();
        g_pBackground->Update();
        g_pGameEngine->UpdateSprites();
        const double t1 = ThreadSeconds();
        RenderFrame(g_hOffscreenDC);
        HDC window = GetDC(&m_window);
        BitBlt(window, 0, 0, 600, 450, g_hOffscreenDC, 0, 0, SRCCOPY);
        ReleaseDC(&m_window, window);
        const double t2 = ThreadSeconds();
        return {t1 - t0, t2 - t1};
    }

private:
    Scenario m_scenario;
    platform::MemoryWindow m_window;
    long m_tick = 0;
};

// What one run measured, for the summary.
struct Figures {
    double sprites = 0;
    double pairs = 0;   // overlapping pairs, each resolved by both of its sprites
    double update = 0;  // mean seconds per tick
    double draw = 0;
};
std::map<std::tuple<int, int, bool>, Figures> g_figures;

// The overlapping pairs of the current state, by the corner rule.
double CountOverlaps() {
    const auto& sprites = g_pGameEngine->GetSprites();
    long pairs = 0;
    for (std::size_t i = 0; i < sprites.size(); i++) {
        for (std::size_t j = i + 1; j < sprites.size(); j++) pairs += sprites[i]->TestCollision(sprites[j].get());
    }
    return double(pairs);
}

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
    Figures figures{double(g_pGameEngine->GetSprites().size()), allPairs ? 0 : CountOverlaps(),
                    update / n, draw / n};
    state.counters["sprites"] = figures.sprites;
    state.counters["update_ms"] = figures.update * 1e3;
    state.counters["draw_ms"] = figures.draw * 1e3;
    state.SetLabel(std::string(kScenarioNames[scenario]) + (allPairs ? " all-pairs" : " grid"));
    g_figures[{scenario, sprites, allPairs}] = figures;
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

    std::printf("\nms per tick; pairs: overlapping pairs, each resolved by both sprites;\n"
                "ns per sprite+pair: the whole tick over sprites plus twice the pairs\n");
    std::printf("%-7s %7s %7s | %7s %7s %7s | %9s %7s | %6s\n", "state", "sprites", "pairs",
                "update", "draw", "whole", "all-pairs", "ratio", "ns/s+p");
    for (const auto& [key, grid] : g_figures) {
        const auto [scenario, sprites, allPairs] = key;
        if (allPairs) continue;
        const double whole = grid.update + grid.draw;
        auto other = g_figures.find({scenario, sprites, true});
        const double naive = other == g_figures.end() ? 0 : other->second.update;
        char versus[40] = "        - |       -";
        if (naive > 0) std::snprintf(versus, sizeof versus, "%9.1f %6.1fx", naive * 1e3, naive / grid.update);
        std::printf("%-7s %7.0f %7.0f | %7.2f %7.2f %7.2f | %s | %6.0f\n", kScenarioNames[scenario],
                    grid.sprites, grid.pairs, grid.update * 1e3, grid.draw * 1e3, whole * 1e3,
                    versus, whole * 1e9 / (grid.sprites + 2 * grid.pairs));
    }
    // How the whole tick grows with the crowd, from figures of this one run.
    for (int scenario : {kTitle, kPlayed}) {
        auto small = g_figures.find({scenario, 3000, false}), large = g_figures.find({scenario, 20000, false});
        if (small == g_figures.end() || large == g_figures.end()) continue;
        const double from = small->second.update + small->second.draw;
        const double to = large->second.update + large->second.draw;
        std::printf("%-7s whole tick at %.0f sprites: %.2f ms, %.1fx its cost at %.0f sprites "
                    "(goals: <= 25 ms, <= 8x)\n",
                    kScenarioNames[scenario], large->second.sprites, to * 1e3, to / from, small->second.sprites);
    }
    return 0;
}
