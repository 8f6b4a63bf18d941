// The collision grid and the all-pairs reference must play the same game, to the byte,
// through long games with storms, lost lives, game overs and new games; so must a game
// that draws nothing.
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

// One seed a test, so that the four long games run side by side.
class CollisionEquivalence : public testing::TestWithParam<const char*> {};

TEST_P(CollisionEquivalence, GridAndAllPairsDumpTheSameGame) {
    const std::string script = PlayedGameScript();
    ASSERT_FALSE(script.empty());
    const char* seed = GetParam();
    const std::string args = std::string("--seed ") + seed + " --ticks 6000 --dump";
    const SimResult grid = RunSim(args, script);
    const SimResult allPairs = RunSim(args + " --naive-collisions", script);
    ASSERT_EQ(grid.status, 0) << grid.err;
    ASSERT_EQ(allPairs.status, 0) << allPairs.err;
    ASSERT_TRUE(grid.out == allPairs.out) << "the dumps differ";

    const Dump dump = ParseDump(grid.out);
    long spriteTicks = 0;
    bool storm = false, gameOver = false, newGameAfterIt = false;
    for (const TickLine& t : dump.ticks) {
        spriteTicks += long(t.sprites.size());
        storm = storm || t.magic > 0;
        if (t.state == "gameover") gameOver = true;
        if (gameOver && t.state == "playing") newGameAfterIt = true;
    }
    EXPECT_TRUE(storm && gameOver && newGameAfterIt) << "the game plays too little";
    EXPECT_GT(spriteTicks, 60000) << "too few sprites to test the grid";
}

// The hall of fame verifies runs with nothing drawn: the same game, to the byte, its
// random draws (the game-over prompt's colours among them) included.
TEST(Unseen, NothingDrawnDumpsTheSameGame) {
    const std::string script = PlayedGameScript();
    for (const char* seed : {"1", "2024"}) {
        const std::string args = std::string("--seed ") + seed + " --ticks 6000 --dump";
        const SimResult drawn = RunSim(args, script);
        const SimResult unseen = RunSim(args + " --unseen", script);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        ASSERT_EQ(unseen.status, 0) << unseen.err;
        EXPECT_TRUE(drawn.out == unseen.out) << "the dumps differ for seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollisionEquivalence, testing::Values("1", "7", "2024", "31337"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string("Seed") + info.param;
                         });

}  // namespace
