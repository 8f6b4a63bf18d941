// Replays of the magic storm on its own 500 ms timer.
#include <gtest/gtest.h>

#include "sim_run.h"

namespace {

const std::string kLgExplode = R"(sound "musics\LgExplode.wav")";

// Checks one storm from the tick that started it: its timer ticks every 500 ms after
// that frame tick, after the frame tick when both fall due at once; each tick drops 0 to
// 3 meteors, which first move in the next frame tick; the first tick that finds more
// than 20 ends it. Returns the index of the storm line that ended it, or -1.
int CheckStorm(const Dump& dump, long startTick, std::size_t first) {
    int count = 1;
    for (std::size_t i = first; i < dump.storms.size(); i++) {
        const StormLine& storm = dump.storms[i];
        SCOPED_TRACE(testing::Message() << "storm at " << storm.ms);
        EXPECT_EQ(storm.ms, startTick * 40 + 500 * long(i - first + 1));
        EXPECT_EQ(storm.afterTick, storm.ms / 40);
        if (count > 20) {
            EXPECT_EQ(storm.magic, 0);
            return int(i);
        }
        const int dropped = storm.magic - count;
        EXPECT_GE(dropped, 0);
        EXPECT_LE(dropped, 3);
        count = storm.magic;
        if (storm.afterTick >= long(dump.ticks.size())) break;
        // The new meteors: at the top, moved once, frame 1. One that meets an alien
        // before its first move is gone at once, with its blast.
        const TickLine& next = dump.Tick(storm.afterTick + 1);
        int fresh = 0;
        for (const SpriteLine& m : next.Of(137)) fresh += m.top == 5 && m.frame == 1 && m.vy == 5;
        const long blasts = std::count(next.sounds.begin(), next.sounds.end(), kLgExplode);
        EXPECT_LE(fresh, dropped);
        EXPECT_GE(fresh + blasts, dropped);
    }
    return -1;
}

TEST(StormReplay, SStartsAStormOfTwentyToTwentyTwoMeteorsFromHalfASecondLater) {
    SimResult run = RunSim("--dump --ticks 800", "1 E\n2 S\n3 -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump dump = ParseDump(run.out);
    EXPECT_EQ(dump.Tick(1).magic, 0);
    EXPECT_EQ(dump.Tick(2).magic, 1);  // the HUD reads 0 from this frame on
    ASSERT_FALSE(dump.storms.empty());
    EXPECT_EQ(dump.storms[0].ms, 580);
    EXPECT_EQ(dump.storms[0].afterTick, 14);
    for (long t = 1; t <= 14; t++) EXPECT_TRUE(dump.Tick(t).Of(137).empty()) << t;

    const int end = CheckStorm(dump, 2, 0);
    ASSERT_GE(end, 0) << "the storm did not end within the run";
    EXPECT_EQ(std::size_t(end) + 1, dump.storms.size());  // its timer is gone
    const int released = dump.storms[std::size_t(end) - 1].magic - 1;
    EXPECT_GE(released, 20);
    EXPECT_LE(released, 22);
    EXPECT_EQ(dump.ticks.back().magic, 0);  // ready again
}

TEST(StormReplay, SHeldThroughAStormStartsTheNextOnTheFollowingTick) {
    SimResult run = RunSim("--dump --ticks 1500", "1 E\n2 S\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump dump = ParseDump(run.out);
    const int end = CheckStorm(dump, 2, 0);
    ASSERT_GE(end, 0);
    const long restart = dump.storms[std::size_t(end)].ms / 40 + 1;
    ASSERT_LE(restart, long(dump.ticks.size()));
    EXPECT_EQ(dump.Tick(restart).magic, 1);
    EXPECT_GE(CheckStorm(dump, restart, std::size_t(end) + 1), 0);
}

TEST(StormReplay, StormTicksGoOnWhileTheGameIsPaused) {
    // Meteors dropped during the pause stand at the top, unmoved, until the focus returns.
    SimResult run = RunSim("--dump --ticks 60", "1 E\n2 S\n3 -\n5 focus-lost\n50 focus-gained\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump dump = ParseDump(run.out);
    int during = 0;
    for (const StormLine& storm : dump.storms) during += storm.afterTick >= 4 && storm.afterTick < 49;
    EXPECT_EQ(during, 3);  // at 580, 1080 and 1580 ms
    EXPECT_GT(dump.Tick(49).magic, 1);
    for (const SpriteLine& m : dump.Tick(49).Of(137)) {
        EXPECT_EQ(m.top, 0);
        EXPECT_EQ(m.frame, 0);
    }
    EXPECT_EQ(int(dump.Tick(49).Of(137).size()), dump.Tick(49).magic - 1);
    for (const SpriteLine& m : dump.Tick(50).Of(137)) EXPECT_EQ(m.top, 5);
}

}  // namespace
