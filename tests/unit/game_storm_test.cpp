// The magic storm: its start, its meteors and its end, and how little else touches it.
#include "../support/rand_mirror.h"
#include "game_fixture.h"
#include "platform/crt.h"

namespace {

// Pins the storm's random draws, limits and timer through the game's global state. The fixture
// adds two helpers to the game fixture: a look at the window's timer table, and a key press run
// through one whole poll. Most checks seed the run-time generator, run a tick and compare the
// sprites and the meteor count with what the same seed predicts. The order of draws is therefore
// part of what is tested: one more or fewer shifts all later values.
class Storm : public GameTest {
protected:
    bool StormTimerRuns() const { return window.GetTimers().count(kStormTimerId) > 0; }
    void Press(int key) {
        platform::SetKeyDown(key, true);
        PollKeyboard();
        platform::SetKeyDown(key, false);
        platform::EndKeyPoll();
    }
};

TEST_F(Storm, EachTickRollsThreeTimesAndEachMeteorDrawsItsSpeedThenItsPlace) {
    int seenCounts[4] = {};
    for (unsigned seed = 1; seed <= 300; seed++) {
        g_pGameEngine->ClearSprites();
        g_magicCount = 5;
        RandMirror m(seed);
        std::vector<std::pair<int, int>> expected;  // vx, left
        // One tick rolls at odds of 1 in 10, 1 in 4 and 1 in 4. A miss takes one draw and a hit
        // three, so the next roll depends on the last.
        for (int roll : {10, 4, 4}) {
            if (m.Next() % roll != 0) continue;
            // Sideways speed runs from -3 to 3, the left edge from 0 to 599.
            const int vx = m.Next() % 7 - 3;
            const int left = m.Next() % 600;
            expected.emplace_back(vx, left);
        }
        crt::srand(seed);
        MagicStormTick();
        const auto meteors = Sprites();
        ASSERT_EQ(meteors.size(), expected.size()) << "seed " << seed;
        for (std::size_t i = 0; i < meteors.size(); i++) {
            EXPECT_EQ(meteors[i]->GetBitmap(), g_pMeteorBitmap);
            EXPECT_EQ(TopLeft(meteors[i]), (POINT{expected[i].second, 0}));
            EXPECT_EQ(meteors[i]->GetVelocity(), (POINT{expected[i].first, 5}));
            EXPECT_EQ(meteors[i]->GetNumFrames(), 14);
            EXPECT_EQ(meteors[i]->GetPosition().bottom, 41);
        }
        EXPECT_EQ(g_magicCount, 5 + int(expected.size()));
        // Equal next values show that the tick drew exactly as many numbers as predicted, even
        // after its last roll.
        EXPECT_EQ(crt::rand(), m.Next()) << "seed " << seed;
        seenCounts[expected.size()]++;
    }
    // Without this the seeds might skip a case, such as three hits at once, and still pass.
    for (int n = 0; n <= 3; n++) EXPECT_GT(seenCounts[n], 0) << n << " meteors never seen";
}

TEST_F(Storm, MeteorsGoAtTheGroundLineOrWhollyOutAtASide) {
    crt::srand(1);
    g_magicCount = 1;
    while (Sprites().empty()) MagicStormTick();
    MySprite* meteor = Sprites()[0];
    meteor->SetPosition(300, 404);  // its top would reach 409: still partly inside
    meteor->SetVelocity(0, 5);
    EXPECT_EQ(meteor->Update(), SpriteAction::None);
    // 405 + 5 = 410 is the first top that kills.
    meteor->SetPosition(300, 405);
    EXPECT_EQ(meteor->Update(), SpriteAction::Kill);
    // -47 - 3 = -50 puts it out at the left, while its height of 105 is far from the ground line.
    meteor->SetPosition(-47, 100);
    meteor->SetVelocity(-3, 5);
    EXPECT_EQ(meteor->Update(), SpriteAction::Kill);
}

struct TimerTick {
    int countBefore;
    bool drops;  // else the storm ends
};

TEST_F(Storm, ATimerTickEndsTheStormOnlyAboveTwenty) {
    // 20 is the last count that still drops; three hits from there make 23.
    const TimerTick ticks[] = {{1, true}, {20, true}, {21, false}, {23, false}};
    StartGame();
    for (const TimerTick& t : ticks) {
        SCOPED_TRACE(t.countBefore);
        // An ending tick removes the timer, so it is set again for the next row.
        SetTickTimer(&window, kStormTimerId, kStormTimerMs);
        g_magicCount = t.countBefore;
        crt::srand(9);
        OnStormTimer();
        if (t.drops) {
            EXPECT_GE(g_magicCount, t.countBefore);
            EXPECT_TRUE(StormTimerRuns());
        } else {
            EXPECT_EQ(g_magicCount, 0);
            EXPECT_FALSE(StormTimerRuns());
            EXPECT_EQ(crt::rand(), RandMirror(9).Next());  // no meteor rolled
        }
    }
}

TEST_F(Storm, SStartsItOnlyDuringPlayWhileTheMagicIsReady) {
    Press('S');  // title screen
    EXPECT_EQ(g_magicCount, 0);
    EXPECT_FALSE(StormTimerRuns());

    StartGame();
    Press('S');
    EXPECT_EQ(g_magicCount, 1);
    ASSERT_TRUE(StormTimerRuns());
    EXPECT_EQ(window.GetTimers().at(kStormTimerId), 500u);
    EXPECT_EQ(Sprites().size(), 1u);  // the first meteors come with the timer's first tick

    g_magicCount = 4;
    Press('S');
    EXPECT_EQ(g_magicCount, 4);

    // With the count at zero and the timer gone, only the game state is left to stop the key.
    g_gameState = GameState::GameOver;
    g_magicCount = 0;
    window.KillTickTimer(kStormTimerId);
    Press('S');
    EXPECT_EQ(g_magicCount, 0);
    EXPECT_FALSE(StormTimerRuns());
}

TEST_F(Storm, GoesOnThroughGameOverAndIntoANewGame) {
    StartGame();
    Press('S');
    crt::srand(3);
    while (g_magicCount < 6) OnStormTimer();
    // The count is 6 to 8 here, too low for the storm to end in the ticks below.
    const int count = g_magicCount;

    g_gameState = GameState::GameOver;
    Press(VK_SPACE);  // back to the title: the meteors go, the storm stays
    EXPECT_EQ(g_gameState, GameState::Title);
    EXPECT_TRUE(Sprites().empty());
    Press(VK_RETURN);
    EXPECT_EQ(g_gameState, GameState::Playing);
    EXPECT_EQ(g_magicCount, count);
    EXPECT_TRUE(StormTimerRuns());
    EXPECT_EQ(Sprites().size(), 1u);  // the car alone

    while (Sprites().size() == 1) OnStormTimer();
    EXPECT_EQ(Sprites().back()->GetBitmap(), g_pMeteorBitmap);  // falling into the new game
}

}  // namespace
