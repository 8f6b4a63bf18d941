// Where aliens appear, how they start off, and the missiles they drop. Every expected
// value is worked out with the tests' own copy of the generator.
#include "../support/rand_mirror.h"
#include "game_fixture.h"
#include "platform/crt.h"

namespace {

struct Spawned {
    unsigned seed;
    MyBitmap* picture;
    POINT at;
    POINT velocity;
    RandMirror rest;  // the generator after the alien's draws
};

// The first seed whose draws make an alien of `kind` (0 B, 1 J, 2 T) on `side` (0 left,
// 1 right; J has none), and what those draws say the alien must be.
Spawned Expect(int kind, int side) {
    for (unsigned seed = 1;; seed++) {
        RandMirror m(seed);
        if (m.Next() % 3 != kind) continue;
        if (kind == 1) {
            const int left = m.Next() % 600;
            const int vy = m.Next() % 5;
            const int vx = m.Next() % 4 - 1;
            return {seed, g_pAlienJBitmap, {left, 0}, {vx, vy}, m};
        }
        const int top = m.Next() % (kind == 0 ? 200 : 375);
        if (m.Next() % 2 != side) continue;
        if (kind == 2) {
            const int vx = m.Next() % 6 + 4;
            return {seed, g_pAlienTBitmap, {600 * side, top}, {vx, 0}, m};
        }
        const int vy = m.Next() % 7 - 2;
        const int vx = m.Next() % 6 - 1;
        return {seed, g_pAlienBBitmap, {600 * side, top}, {vx, vy}, m};
    }
}

class Aliens : public GameTest {
protected:
    MySprite* Spawn(const Spawned& expected) {
        g_pGameEngine->ClearSprites();
        crt::srand(expected.seed);
        SpawnAlien();
        return Sprites().empty() ? nullptr : Sprites().back();
    }
};

TEST_F(Aliens, SpawnAlienDrawsKindPlaceAndSpeedInOrder) {
    const std::pair<int, int> cases[] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}};
    const POINT sizes[] = {{32, 34}, {33, 33}, {33, 17}};
    for (auto [kind, side] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " side " << side);
        Spawned expected = Expect(kind, side);
        MySprite* alien = Spawn(expected);
        ASSERT_EQ(Sprites().size(), 1u);
        EXPECT_EQ(alien->GetBitmap(), expected.picture);
        EXPECT_EQ(TopLeft(alien), expected.at);
        EXPECT_EQ(alien->GetVelocity(), expected.velocity);
        EXPECT_EQ(alien->GetNumFrames(), 8);
        const RECT p = alien->GetPosition();
        EXPECT_EQ((POINT{p.right - p.left, p.bottom - p.top}), sizes[kind]);
        EXPECT_NE(dynamic_cast<AlienSprite*>(alien), nullptr);
        EXPECT_EQ(crt::rand(), expected.rest.Next());  // and draws nothing more
    }
}

TEST_F(Aliens, FirstMoveFromASideEdge) {
    // Kind B bounces off the right edge back to 568; kind T wraps round to -33 and comes
    // in from the left.
    g_difficulty = 32768;  // the fire roll cannot hit
    {
        Spawned b = Expect(0, 1);
        MySprite* alien = Spawn(b);
        EXPECT_EQ(alien->Update(), SpriteAction::None);
        EXPECT_EQ(TopLeft(alien), (POINT{568, b.at.y + b.velocity.y}));
        EXPECT_EQ(alien->GetVelocity(), (POINT{-b.velocity.x, b.velocity.y}));
    }
    for (int side : {0, 1}) {
        Spawned t = Expect(2, side);
        MySprite* alien = Spawn(t);
        alien->Update();
        EXPECT_EQ(TopLeft(alien), (POINT{side ? -33 : t.velocity.x, t.at.y}));
    }
}

struct Missile {
    MyBitmap** alien;
    MyBitmap** missile;
    int width;
    int speed;
    const char* sound;
};

TEST_F(Aliens, AMissileDropsFromTheAliensCentreLineWithItsSound) {
    const Missile kinds[] = {
        {&g_pAlienBBitmap, &g_pBMissileBitmap, 5, 7, "sound musics\\BMissile.wav"},
        {&g_pAlienJBitmap, &g_pJMissileBitmap, 9, 5, "sound musics\\JMissile.wav"},
        {&g_pAlienTBitmap, &g_pTMissileBitmap, 16, 3, "sound musics\\TMissile.wav"},
    };
    g_difficulty = 1;  // every living alien fires
    for (const Missile& kind : kinds) {
        sound.requests.clear();
        AlienSprite alien(*kind.alien, kAlienField, BoundsAction::Bounce);
        alien.SetNumFrames(8, false);
        alien.SetPosition(100, 50);
        alien.SetVelocity(2, 3);
        ASSERT_EQ(alien.Update(), SpriteAction::Spawn);
        std::unique_ptr<MySprite> missile(alien.SpawnSprite());
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->GetBitmap(), *kind.missile);
        EXPECT_EQ(missile->GetVelocity(), (POINT{0, kind.speed}));
        // Below the alien as this tick's move left it.
        const RECT moved = alien.GetPosition();
        EXPECT_EQ(TopLeft(missile.get()), (POINT{102 + alien.GetWidth() / 2, moved.bottom}));
        EXPECT_EQ(missile->GetPosition().right - missile->GetPosition().left, kind.width);
        EXPECT_EQ(sound.requests, std::vector<std::string>{kind.sound});
        // It dies under the ground line, not under the field's bottom.
        missile->SetPosition(100, 413);
        missile->SetVelocity(0, 7);
        EXPECT_EQ(missile->Update(), SpriteAction::Kill);
    }
}

TEST_F(Aliens, OnlyALivingAlienDrawsItsFireRoll) {
    AlienSprite alien(g_pAlienTBitmap, kAlienField, BoundsAction::Wrap);
    alien.SetNumFrames(8, false);
    crt::srand(77);
    RandMirror m(77);
    alien.Update();
    m.Next();
    EXPECT_EQ(crt::rand(), m.Next());

    alien.Kill();
    crt::srand(77);
    EXPECT_EQ(alien.Update(), SpriteAction::Kill);
    EXPECT_EQ(crt::rand(), RandMirror(77).Next());
}

TEST_F(Aliens, TheSpawnRollIsOneInTheDifficultyOnEveryScreen) {
    // Seeded so that the frame's first draw is divisible by 50; the next frame's is not.
    for (GameState state : {GameState::Title, GameState::GameOver}) {
        g_gameState = state;
        g_pGameEngine->ClearSprites();
        unsigned seed = 1;
        while (RandMirror(seed).Next() % 50 != 0) seed++;
        crt::srand(seed);
        AdvanceFrame();
        EXPECT_FALSE(SpritesOf(g_pAlienBBitmap).empty() && SpritesOf(g_pAlienJBitmap).empty() &&
                     SpritesOf(g_pAlienTBitmap).empty());
    }
    g_pGameEngine->ClearSprites();
    unsigned seed = 1;
    while (RandMirror(seed).Next() % 50 == 0) seed++;
    crt::srand(seed);
    AdvanceFrame();
    EXPECT_TRUE(Sprites().empty());
}

}  // namespace

namespace {

// Aliens come and fire with a chance of 1 in g_difficulty: a debug build stops at a
// difficulty below 1; otherwise it counts as 1 and the draw is still made.
TEST(Preconditions, ADifficultyOfZeroCountsAsOne) {
    EXPECT_DEBUG_DEATH(OneChanceIn(0), "a chance of 1 in at least 1");
#ifdef NDEBUG
    crt::srand(3);
    for (int i = 0; i < 20; i++) EXPECT_TRUE(OneChanceIn(0));
    RandMirror m(3);
    for (int i = 0; i < 20; i++) m.Next();
    EXPECT_EQ(crt::rand(), m.Next());
#endif
}

}  // namespace
