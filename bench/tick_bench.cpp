// The cost of one frame tick with a crowded field, split into the update pass (with its
// collision step) and the drawing, for the grid collision step and the all-pairs one, on
// the real seeded games of bench_game.h.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench_game.h"
#include "game/game.h"

namespace {

using bench::Game;
using bench::kPlayed;
using bench::kScenarioNames;
using bench::kTitle;
using bench::Scenario;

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
