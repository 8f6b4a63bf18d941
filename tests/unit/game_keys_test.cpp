// The keys of each screen, and the game menu's Start command that stands in for them.
#include "game_fixture.h"

namespace {

class Keys : public GameTest {
protected:
    // Holds the keys down together for exactly one poll. They are released before EndKeyPoll,
    // which closes the poll so that no press is left over for the next one.
    void Poll(std::initializer_list<int> keys) {
        for (int key : keys) platform::SetKeyDown(key, true);
        PollKeyboard();
        for (int key : keys) platform::SetKeyDown(key, false);
        platform::EndKeyPoll();
    }
};

TEST_F(Keys, KeysOfOtherScreensDoNothing) {
    const std::pair<GameState, int> presses[] = {
        {GameState::Title, VK_SPACE},   {GameState::Title, VK_LEFT}, {GameState::Title, 'S'},
        {GameState::Playing, VK_RETURN}, {GameState::GameOver, VK_RETURN},
        {GameState::GameOver, VK_RIGHT}, {GameState::GameOver, 'S'},
    };
    for (auto [state, key] : presses) {
        SCOPED_TRACE(testing::Message() << int(state) << " key " << key);
        if (state == GameState::Playing) StartGame();
        g_gameState = state;
        Add(g_pAlienTBitmap, 10, 10, 8);
        // Counted anew for each case, since sprites of earlier cases stay in the list: it grows 1,
        // 2, 3 on the title screen, then StartGame cuts it to the car and the new alien makes 2.
        const std::size_t count = Sprites().size();
        Poll({key});
        EXPECT_EQ(g_gameState, state);
        EXPECT_EQ(Sprites().size(), count);
        EXPECT_EQ(g_fireDelay, 0);
        EXPECT_EQ(g_magicCount, 0);
        EXPECT_TRUE(sound.requests.empty());
    }
}

// The missile and the meteor are kinds that leave an explosion when ExplodeSprite handles them,
// and the meteor's also makes a sound. An empty list and no requests therefore show that they were
// dropped without it.
TEST_F(Keys, SpaceOnTheGameOverScreenEmptiesTheListWithoutExplosions) {
    StartGame();
    Add(g_pBMissileBitmap, 100, 100);
    Add(g_pMeteorBitmap, 200, 100, 14);
    g_gameState = GameState::GameOver;
    Poll({VK_SPACE});
    EXPECT_EQ(g_gameState, GameState::Title);
    EXPECT_TRUE(Sprites().empty());
    // The global must be cleared along with the list, or it would point at a deleted car.
    EXPECT_EQ(g_pPlayerSprite, nullptr);
    EXPECT_TRUE(sound.requests.empty());
}

TEST_F(Keys, EnterStartsANewGameThatKeepsTheFireCount) {
    Add(g_pAlienBBitmap, 10, 10, 8);
    // Each value differs from what a new game sets, so a reset that was left out would show. The
    // fire count of 4 is the one that must survive.
    g_score = 70;
    g_numLives = -1;
    g_difficulty = 9;
    g_fireDelay = 4;
    Poll({VK_RETURN});
    EXPECT_EQ(g_gameState, GameState::Playing);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0], g_pPlayerSprite);
    EXPECT_EQ(TopLeft(g_pPlayerSprite), (POINT{300, 405}));
    EXPECT_EQ(g_pPlayerSprite->GetVelocity(), (POINT{0, 0}));
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_numLives, 3);
    EXPECT_EQ(g_difficulty, 50);
    EXPECT_EQ(g_fireDelay, 4);
    // The order matters: the alias has to be closed before it can be opened again, and opened
    // before it can play.
    EXPECT_EQ(sound.requests, (std::vector<std::string>{
                                  "mci close bgmusic", "mci open musics\\Music.mid alias bgmusic",
                                  "mci play bgmusic"}));
}

// The same tap is made twice, once while paused and once with the focus. Only the second may start
// the game, although in both cases the key is already up when the timer ticks.
TEST_F(Keys, TheFrameTimerReadsNoKeyWhilePausedAndForgetsTaps) {
    MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_KILLFOCUS);
    platform::SetKeyDown(VK_RETURN, true);
    platform::SetKeyDown(VK_RETURN, false);  // a tap while paused
    // This tick acts on no key but still uses up the tap. Without that, the tap would start the
    // game at the first tick after the focus returns.
    OnFrameTimer();
    EXPECT_EQ(g_gameState, GameState::Title);
    MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_SETFOCUS);
    OnFrameTimer();
    EXPECT_EQ(g_gameState, GameState::Title);  // forgotten with the paused tick
    platform::SetKeyDown(VK_RETURN, true);
    platform::SetKeyDown(VK_RETURN, false);
    OnFrameTimer();
    EXPECT_EQ(g_gameState, GameState::Playing);
}

// One row for each screen: what the command shows there, and the screen that running it leads to.
struct StartCommand {
    GameState state;
    const char* text;
    bool enabled;
    GameState after;
};

TEST_F(Keys, TheStartCommandFollowsTheScreen) {
    const StartCommand commands[] = {
        {GameState::Title, "开始", true, GameState::Playing},
        {GameState::Playing, "游戏中...", false, GameState::Playing},
        {GameState::GameOver, "继续", true, GameState::Title},
    };
    for (const StartCommand& c : commands) {
        SCOPED_TRACE(c.text);
        g_gameState = c.state;
        // Removes what the previous row left, such as the car of the game started from the title,
        // so that the alien is alone before the command runs.
        g_pGameEngine->ClearSprites();
        MySprite* alien = Add(g_pAlienJBitmap, 10, 10, 8);
        const StartCommandState state = GetStartCommandState();
        EXPECT_STREQ(state.text, c.text);
        EXPECT_EQ(state.enabled, c.enabled);
        // Run even where the command is disabled: during play the call itself must change nothing,
        // whatever the menu allows.
        RunStartCommand();
        EXPECT_EQ(g_gameState, c.after);
        const auto sprites = Sprites();
        if (c.state == GameState::Playing) {
            // The very same alien is still there, so no new game was started behind the unchanged
            // state.
            EXPECT_EQ(sprites, std::vector<MySprite*>{alien});
        } else if (c.after == GameState::Playing) {
            // Starting from the title replaces the alien with the car, just as Enter does.
            EXPECT_EQ(sprites, std::vector<MySprite*>{g_pPlayerSprite});
        } else {
            EXPECT_TRUE(sprites.empty());  // back to the title only
        }
    }
}

}  // namespace
