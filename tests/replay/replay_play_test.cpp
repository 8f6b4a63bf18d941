// Replays of play: starting a game, steering, firing, pausing, the menu's Start, and the
// first alien of a run.
#include <gtest/gtest.h>

#include "seeds.h"
#include "sim_run.h"

namespace {

const std::vector<std::string> kMusic = {
    R"(mci "close bgmusic")", R"(mci "open musics\Music.mid alias bgmusic")", R"(mci "play bgmusic")"};
const std::string kMissileSound = R"(sound "musics\Missile.wav")";

Dump Replay(const std::string& args, const std::string& script) {
    SimResult run = RunSim("--dump " + args, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return ParseDump(run.out);
}

bool IsAlien(int image) { return image == 129 || image == 134 || image == 142; }
bool IsAlienMissile(int image) { return image == 130 || image == 135 || image == 143; }

TEST(Replay, StartUpPlaysTheMusicBeforeTheFirstTick) {
    SimResult run = RunSim("--dump --ticks 0");
    EXPECT_EQ(run.status, 0);
    const Dump dump = ParseDump(run.out);
    EXPECT_TRUE(dump.ticks.empty());
    EXPECT_EQ(dump.leftoverSounds, kMusic);
    EXPECT_EQ(dump.summary, "ticks 0 state title score 0 lives 3 magic 0 sprites 0");
}

TEST(Replay, ANewGameEmptiesTheFieldAndPutsTheCarAt300x405) {
    // The same run without keys shows aliens on the title screen before the Enter tick.
    const Dump title = Replay("--seed 7 --ticks 200", "");
    long enter = 0;
    for (const TickLine& t : title.ticks) {
        if (t.sprites.size() >= 2) {
            enter = t.tick + 1;
            break;
        }
    }
    ASSERT_GT(enter, 0) << "no aliens in 200 ticks: pick another seed";

    const Dump game = Replay("--seed 7 --ticks " + std::to_string(enter),
                             std::to_string(enter) + " E\n");
    for (long t = 1; t < enter; t++) EXPECT_EQ(game.Tick(t).sprites, title.Tick(t).sprites);
    const TickLine& first = game.Tick(enter);
    EXPECT_EQ(first.state, "playing");
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(first.lives, 3);
    ASSERT_FALSE(first.sprites.empty());
    EXPECT_EQ(first.sprites[0], (SpriteLine{131, 300, 405, 0, 0, 0, false}));
    // Anything else is an alien that arrived in this very tick, or its missile.
    for (std::size_t i = 1; i < first.sprites.size(); i++) {
        const SpriteLine& s = first.sprites[i];
        EXPECT_TRUE((IsAlien(s.image) && s.frame == 1) || IsAlienMissile(s.image)) << s.image;
    }
    EXPECT_LE(first.sprites.size(), 3u);
    EXPECT_EQ(first.sounds, kMusic);
}

TEST(Replay, ArrowsChangeTheCarsSpeedWithinMinus4To6) {
    // Right adds 2 up to 6, Left takes 1 down to -4, both together climb by 1 to 5, and
    // with no key the car keeps its speed.
    const std::string script = "1 E\n2 R\n5 L\n15 RL\n26 -\n";
    const int speeds[] = {0, 2, 4, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4,
                          -3, -2, -1, 0, 1, 2, 3, 4, 5, 5, 5, 5, 5};
    const Dump dump = Replay("--ticks 27", script);
    ASSERT_EQ(dump.ticks.size(), 27u);
    int x = 300;
    for (int t = 1; t <= 27; t++) {
        SCOPED_TRACE(t);
        const TickLine& tick = dump.Tick(t);
        ASSERT_EQ(tick.lives, 3) << "the car was hit: pick another seed";
        x += speeds[t - 1];
        EXPECT_EQ(tick.sprites.at(0), (SpriteLine{131, x, 405, speeds[t - 1], 0, 0, false}));
    }
}

TEST(Replay, HeldSpaceFiresOnEverySeventhTickWithItsSound) {
    // Released at 31 with a count of 1 left over, pressed again at 36: the next shot
    // comes after six ticks.
    const std::string script = "1 E\n2 F\n31 -\n36 F\n";
    const std::set<long> shots = {8, 15, 22, 29, 41};
    const Dump dump = Replay("--ticks 45", script);
    for (long t = 2; t <= 45; t++) {
        SCOPED_TRACE(t);
        const TickLine& tick = dump.Tick(t);
        const long missileSounds = std::count(tick.sounds.begin(), tick.sounds.end(), kMissileSound);
        EXPECT_EQ(missileSounds, shots.count(t) ? 1 : 0);
        if (!shots.count(t)) continue;
        EXPECT_EQ(tick.fire, 0);
        // Its left edge on the car's centre line, its bottom on the car's top, then one
        // move up in the same tick.
        bool found = false;
        for (const SpriteLine& s : tick.Of(138)) {
            found |= s.left == 318 && s.top == 380 && s.vx == 0 && s.vy == -7 && s.frame == 0;
        }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(dump.Tick(7).fire, 6);
    EXPECT_EQ(dump.Tick(30).fire, 1);
    EXPECT_EQ(dump.Tick(35).fire, 1);  // released: the count stays
    EXPECT_EQ(dump.Tick(36).fire, 2);
    // A missile climbs 7 a tick.
    ASSERT_FALSE(dump.Tick(9).Of(138).empty());
    EXPECT_EQ(dump.Tick(9).Of(138)[0].top, 373);
}

TEST(Replay, NothingMovesAndNoKeyIsReadWhileTheWindowLacksTheFocus) {
    const std::string script =
        "1 E\n2 R\n10 focus-lost\n15 RF\n20 RFL\n40 focus-gained\n";
    const Dump dump = Replay("--ticks 41", script);
    const TickLine& before = dump.Tick(9);
    for (long t = 10; t <= 39; t++) {
        SCOPED_TRACE(t);
        EXPECT_EQ(dump.Tick(t).sprites, before.sprites);
        EXPECT_EQ(dump.Tick(t).fire, before.fire);
        EXPECT_EQ(dump.Tick(t).state, "playing");
    }
    // Back with the focus: Right, Space and Left are all read again.
    const SpriteLine car = dump.Tick(40).sprites.at(0);
    EXPECT_EQ(car.vx, 5);
    EXPECT_EQ(car.left, before.sprites.at(0).left + 5);
    EXPECT_EQ(dump.Tick(40).fire, before.fire + 1);
}

TEST(Replay, TheMenusStartBeginsAGameAndIsGreyedDuringOne) {
    const Dump dump = Replay("--ticks 6", "1 start-command\n2 R\n5 start-command\n");
    EXPECT_EQ(dump.Tick(1).state, "playing");
    EXPECT_EQ(dump.Tick(1).sprites.at(0), (SpriteLine{131, 300, 405, 0, 0, 0, false}));
    std::vector<std::string> startUpAndGame = kMusic;
    startUpAndGame.insert(startUpAndGame.end(), kMusic.begin(), kMusic.end());
    EXPECT_EQ(dump.Tick(1).sounds, startUpAndGame);
    // Chosen during play it does nothing: the car drives on, the music is not restarted.
    EXPECT_TRUE(dump.Tick(5).sounds.empty());
    EXPECT_EQ(dump.Tick(5).sprites.at(0).left, 300 + 2 + 4 + 6 + 6);
}

struct FirstAlien {
    unsigned seed;
    SpriteLine alien;  // after its first update
};

// The first seed whose first tick brings an alien of `kind` with the given start that
// fires (or not) at once, and that alien as the dump must show it after its first move.
// The draws: 200 for the stars; the spawn roll; the alien's own; the stars' twinkle;
// the alien's fire roll.
FirstAlien FindFirstAlien(int kind, bool fires) {
    for (unsigned seed = 1;; seed++) {
        RandMirror m(seed);
        m.Skip(200);
        if (m.Next() % 50 != 0 || m.Next() % 3 != kind) continue;
        SpriteLine s{};
        if (kind == 0) {  // B, from the right edge: bounced back to 568
            const int top = m.Next() % 200;
            if (m.Next() % 2 != 1) continue;
            const int vy = m.Next() % 7 - 2;
            const int vx = m.Next() % 6 - 1;
            s = {129, 568, top + vy, -vx, vy, 1, false};
        } else if (kind == 1) {  // J, clear of the side edges
            const int left = m.Next() % 600;
            const int vy = m.Next() % 5;
            const int vx = m.Next() % 4 - 1;
            if (left < 2 || left > 560) continue;
            s = {134, left + vx, vy, vx, vy, 1, false};
        } else {  // T, from the right edge: wrapped round to -33
            const int top = m.Next() % 375;
            if (m.Next() % 2 != 1) continue;
            const int vx = m.Next() % 6 + 4;
            s = {142, -33, top, vx, 0, 1, false};
        }
        m.Twinkle();
        if ((m.Next() % 50 == 0) != fires) continue;
        return {seed, s};
    }
}

TEST(Replay, TheFirstAlienOfEachKindFollowsTheDrawOrder) {
    struct Case {
        int kind;
        bool fires;
        SpriteLine missile;  // offset from the alien, as it stands after its first move
        std::string sound;
    };
    // A missile drops from the alien's centre line and its lower edge, and falls once in
    // the tick it was dropped. (A kind-T alien wrapped to -33 would drop its missile
    // wholly outside the field, so it is taken without one.)
    const Case cases[] = {
        {0, true, {130, 16, 34 + 7, 0, 7, 0, false}, R"(sound "musics\BMissile.wav")"},
        {1, true, {135, 16, 33 + 5, 0, 5, 0, false}, R"(sound "musics\JMissile.wav")"},
        {2, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const FirstAlien expected = FindFirstAlien(c.kind, c.fires);
        const Dump dump = Replay("--ticks 1 --seed " + std::to_string(expected.seed), "");
        const TickLine& tick = dump.Tick(1);
        ASSERT_EQ(tick.sprites.size(), c.fires ? 2u : 1u);
        EXPECT_EQ(tick.sprites[0], expected.alien);
        if (!c.fires) continue;
        SpriteLine missile = c.missile;
        missile.left += expected.alien.left;
        missile.top += expected.alien.top;
        EXPECT_EQ(tick.sprites[1], missile);
        EXPECT_EQ(std::count(tick.sounds.begin(), tick.sounds.end(), c.sound), 1);
    }
}

}  // namespace
