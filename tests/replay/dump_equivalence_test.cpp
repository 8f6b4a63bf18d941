// The collision grid and the all-pairs reference must play the same game, to the byte,
// through long games with storms, lost lives, game overs and new games.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim_run.h"

namespace {

std::string PlayedGameScript() {
    std::ifstream in(std::string(SKYRAID_SOURCE_DIR) + "/tools/sim/scripts/played-game.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CollisionEquivalence, GridAndAllPairsDumpTheSameGame) {
    const std::string script = PlayedGameScript();
    ASSERT_FALSE(script.empty());
    long spriteTicks = 0;
    for (const char* seed : {"1", "7", "2024", "31337"}) {
        const std::string args = std::string("--seed ") + seed + " --ticks 6000 --dump";
        const SimResult grid = RunSim(args, script);
        const SimResult allPairs = RunSim(args + " --naive-collisions", script);
        ASSERT_EQ(grid.status, 0) << grid.err;
        ASSERT_EQ(allPairs.status, 0) << allPairs.err;
        ASSERT_TRUE(grid.out == allPairs.out) << "seed " << seed << ": the dumps differ";

        const Dump dump = ParseDump(grid.out);
        bool storm = false, gameOver = false, newGameAfterIt = false;
        for (const TickLine& t : dump.ticks) {
            spriteTicks += long(t.sprites.size());
            storm = storm || t.magic > 0;
            if (t.state == "gameover") gameOver = true;
            if (gameOver && t.state == "playing") newGameAfterIt = true;
        }
        EXPECT_TRUE(storm && gameOver && newGameAfterIt) << "seed " << seed << " plays too little";
    }
    EXPECT_GT(spriteTicks, 300000);
}

}  // namespace
