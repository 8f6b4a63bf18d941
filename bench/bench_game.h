// A real seeded game with a crowded field, ticked one frame at a time, for the benchmarks.
//
// The aliens are spawned by the game's own SpawnAlien, then warm-up ticks let them spread
// out, fire, and leave missiles and explosions behind.
//   title   an idle title screen
//   played  a game with the car firing and meteor storms falling (its lives are topped
//           up before every tick, so that it stays a game in play)
#pragma once

#include <utility>

#include "platform/memory_window.h"

namespace bench {

// The processor time of this thread, in seconds: the machine is shared, and a wall clock
// would count the time other programs take from it. (In a browser or under node, which
// run one thread and measure no processor time, and on Windows, whose thread times come
// in steps of 10 to 16 ms, the monotonic clock.)
double ThreadSeconds();

enum Scenario { kTitle = 0, kPlayed = 1 };
inline const char* const kScenarioNames[] = {"title", "played"};

class Game {
public:
    Game(Scenario scenario, int sprites, bool allPairs);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame tick as the frame timer runs it; when measured, returns the processor
    // seconds of the update pass and of the drawing.
    std::pair<double, double> Tick(bool measure);

private:
    Scenario m_scenario;
    platform::MemoryWindow m_window;
    long m_tick = 0;
};

}  // namespace bench
