// The whole frame tick (update pass and drawing) of the benchmarks' crowded games, timed
// tick by tick without a benchmark library, so that the same program builds natively and
// for the browser (run under node), and the two compare:
//   skyraid_tick_runner [SPRITES [TICKS]]      (default 3000 sprites, 300 ticks)
// One line a state: "title 3035 sprites: median 2.93 ms a tick (update 0.52, drawing
// 2.41), 300 ticks". The median, as other programs share the machine.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_game.h"
#include "game/game.h"

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int sprites = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 300;
    if (sprites < 1 || ticks < 1) {
        std::fprintf(stderr, "usage: skyraid_tick_runner [SPRITES [TICKS]]\n");
        return 2;
    }
    for (bench::Scenario scenario : {bench::kTitle, bench::kPlayed}) {
        bench::Game game(scenario, sprites, false);
        std::vector<double> whole, update, draw;
        for (int i = 0; i < ticks; i++) {
            const auto [u, d] = game.Tick(true);
            whole.push_back(u + d);
            update.push_back(u);
            draw.push_back(d);
        }
        std::printf("%s %zu sprites: median %.2f ms a tick (update %.2f, drawing %.2f), %d ticks\n",
                    bench::kScenarioNames[scenario], g_pGameEngine->GetSprites().size(),
                    Median(whole) * 1e3, Median(update) * 1e3, Median(draw) * 1e3, ticks);
    }
    return 0;
}
