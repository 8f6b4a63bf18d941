// What colliding and dying sprites mean: score, lives, explosions and their sounds.
#include "game/sprite_kinds.h"
#include "game_fixture.h"

namespace {

enum class Kind { Car, CarMissile, Meteor, AlienB, AlienJ, AlienT, BMissile, JMissile, TMissile, SmallBang, LargeBang };

MyBitmap* PictureOf(Kind kind) {
    switch (kind) {
        case Kind::Car: return g_pPlayerBitmap;
        case Kind::CarMissile: return g_pPlayerMissileBitmap;
        case Kind::Meteor: return g_pMeteorBitmap;
        case Kind::AlienB: return g_pAlienBBitmap;
        case Kind::AlienJ: return g_pAlienJBitmap;
        case Kind::AlienT: return g_pAlienTBitmap;
        case Kind::BMissile: return g_pBMissileBitmap;
        case Kind::JMissile: return g_pJMissileBitmap;
        case Kind::TMissile: return g_pTMissileBitmap;
        case Kind::SmallBang: return g_pSmExplosionBitmap;
        case Kind::LargeBang: return g_pLgExplosionBitmap;
    }
    return nullptr;
}

int FramesOf(Kind kind) {
    switch (kind) {
        case Kind::Meteor: return 14;
        case Kind::AlienB: case Kind::AlienJ: case Kind::AlienT:
        case Kind::SmallBang: case Kind::LargeBang: return 8;
        default: return 1;
    }
}

CollisionFilter FilterOf(Kind kind) {
    switch (kind) {
        case Kind::Car: return kCarFilter;
        case Kind::CarMissile: return kCarMissileFilter;
        case Kind::Meteor: return kMeteorFilter;
        case Kind::AlienB: case Kind::AlienJ: case Kind::AlienT: return kAlienFilter;
        case Kind::BMissile: case Kind::JMissile: case Kind::TMissile: return kAlienMissileFilter;
        case Kind::SmallBang: case Kind::LargeBang: return kExplosionFilter;
    }
    return {};
}

class Collisions : public GameTest {
protected:
    MySprite* AddKind(Kind kind, int x, int y) { return Add(PictureOf(kind), x, y, FramesOf(kind)); }
};

TEST_F(Collisions, HarmlessPairsPassThroughEachOther) {
    const std::pair<Kind, Kind> pairs[] = {
        {Kind::CarMissile, Kind::BMissile}, {Kind::CarMissile, Kind::Meteor},
        {Kind::CarMissile, Kind::Car},      {Kind::Meteor, Kind::Car},
        {Kind::Meteor, Kind::TMissile},     {Kind::AlienB, Kind::AlienJ},
        {Kind::AlienT, Kind::JMissile},     {Kind::Car, Kind::SmallBang},
        {Kind::AlienB, Kind::LargeBang},    {Kind::CarMissile, Kind::SmallBang},
    };
    StartGame();
    for (auto [a, b] : pairs) {
        MySprite* first = AddKind(a, 100, 100);
        MySprite* second = AddKind(b, 105, 105);
        const std::size_t count = Sprites().size();
        EXPECT_FALSE(ResolveCollision(first, second));
        EXPECT_FALSE(ResolveCollision(second, first));
        EXPECT_FALSE(first->IsDying() || second->IsDying());
        EXPECT_EQ(Sprites().size(), count);
    }
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_numLives, 3);
    EXPECT_TRUE(sound.requests.empty());
}

TEST_F(Collisions, TheFiltersLetThroughExactlyThePairsThatMeanSomething) {
    // The engine never asks about a pair that its kinds' filters rule out, so such a pair
    // must be one the rules do nothing with, and every other must do something.
    constexpr Kind kAll[] = {Kind::Car, Kind::CarMissile, Kind::Meteor, Kind::AlienB, Kind::AlienJ, Kind::AlienT,
                             Kind::BMissile, Kind::JMissile, Kind::TMissile, Kind::SmallBang, Kind::LargeBang};
    StartGame();
    for (Kind a : kAll) {
        for (Kind b : kAll) {
            g_pGameEngine->ClearSprites();
            g_numLives = 3;
            g_score = 0;
            MySprite* first = AddKind(a, 100, 100);
            MySprite* second = AddKind(b, 105, 105);
            const bool answer = ResolveCollision(first, second);
            const bool acted = answer || first->IsDying() || second->IsDying() || Sprites().size() != 2 ||
                               g_score != 0 || g_numLives != 3;
            EXPECT_EQ(acted, CanInteract(FilterOf(a), FilterOf(b))) << int(a) << " and " << int(b);
        }
    }
    g_pGameEngine->ClearSprites();
}

struct AlienHit {
    Kind weapon;
    Kind alien;
    bool explodes;
    POINT offset;  // of the small explosion from the alien's top-left
};

TEST_F(Collisions, HitsOnAliensScoreTenAndTheCarsMissileLeavesASmallExplosion) {
    const AlienHit hits[] = {
        {Kind::CarMissile, Kind::AlienB, true, {8, 9}},
        {Kind::CarMissile, Kind::AlienJ, true, {8, 8}},
        {Kind::CarMissile, Kind::AlienT, true, {8, 0}},
        {Kind::Meteor, Kind::AlienB, false, {}},
        {Kind::Meteor, Kind::AlienT, false, {}},
    };
    for (const AlienHit& hit : hits) {
        for (bool weaponMoves : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(hit.weapon) << " on " << int(hit.alien)
                                            << (weaponMoves ? ", weapon moving" : ", alien moving"));
            g_pGameEngine->ClearSprites();
            g_score = 0;
            sound.requests.clear();
            MySprite* alien = AddKind(hit.alien, 100, 50);
            MySprite* weapon = AddKind(hit.weapon, 110, 60);
            const bool result =
                weaponMoves ? ResolveCollision(alien, weapon) : ResolveCollision(weapon, alien);
            EXPECT_EQ(result, hit.explodes);
            EXPECT_TRUE(alien->IsDying());
            EXPECT_TRUE(weapon->IsDying());
            EXPECT_EQ(g_score, 10);
            const auto bangs = SpritesOf(g_pSmExplosionBitmap);
            if (hit.explodes) {
                ASSERT_EQ(bangs.size(), 1u);
                EXPECT_EQ(TopLeft(bangs[0]), (POINT{100 + hit.offset.x, 50 + hit.offset.y}));
                EXPECT_EQ(bangs[0]->GetNumFrames(), 8);
                EXPECT_EQ(bangs[0]->GetPosition().bottom - bangs[0]->GetPosition().top, 17);
                EXPECT_EQ(sound.requests, std::vector<std::string>{"sound musics\\SmExplode.wav"});
            } else {
                EXPECT_TRUE(bangs.empty());
                EXPECT_TRUE(sound.requests.empty());  // the meteor's blast comes when it goes
            }
        }
    }
}

TEST_F(Collisions, AHitOnTheCarCostsALifeAndRestartsIt) {
    const Kind enemies[] = {Kind::AlienB, Kind::AlienJ, Kind::AlienT,
                            Kind::BMissile, Kind::JMissile, Kind::TMissile};
    for (Kind kind : enemies) {
        for (bool carMoves : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(kind) << (carMoves ? ", car moving" : ""));
            MySprite* car = StartGame();
            car->SetVelocity(6, 0);
            MySprite* enemy = AddKind(kind, 310, 400);
            EXPECT_TRUE(carMoves ? ResolveCollision(enemy, car) : ResolveCollision(car, enemy));
            EXPECT_TRUE(enemy->IsDying());
            EXPECT_FALSE(car->IsDying());
            EXPECT_EQ(g_numLives, 2);
            EXPECT_EQ(g_score, 0);
            EXPECT_EQ(g_gameState, GameState::Playing);
            EXPECT_EQ(TopLeft(car), (POINT{281, 415}));
            EXPECT_EQ(car->GetVelocity(), (POINT{0, 0}));
            // Centred on where the car stood when it was hit.
            const auto bangs = SpritesOf(g_pLgExplosionBitmap);
            ASSERT_EQ(bangs.size(), 1u);
            EXPECT_EQ(TopLeft(bangs[0]), (POINT{302, 397}));
            EXPECT_EQ(bangs[0]->GetNumFrames(), 8);
            EXPECT_EQ(sound.requests, std::vector<std::string>{"sound musics\\SmExplode.wav"});
        }
    }
}

TEST_F(Collisions, TheLastLifeEndsTheGameAndTheCarGoesWithoutAnotherExplosion) {
    MySprite* car = StartGame();
    g_numLives = 1;
    MySprite* missile = AddKind(Kind::JMissile, 310, 400);
    EXPECT_TRUE(ResolveCollision(car, missile));
    EXPECT_EQ(g_numLives, 0);
    EXPECT_EQ(g_gameState, GameState::GameOver);
    EXPECT_TRUE(car->IsDying());

    // The next pass removes the car and the missile: the missile leaves its small
    // explosion, the car nothing more than the large one it already has.
    g_pGameEngine->UpdateSprites();
    EXPECT_TRUE(SpritesOf(g_pPlayerBitmap).empty());
    EXPECT_EQ(g_pPlayerSprite, nullptr);
    EXPECT_EQ(SpritesOf(g_pLgExplosionBitmap).size(), 1u);
    EXPECT_EQ(SpritesOf(g_pSmExplosionBitmap).size(), 1u);
}

struct Leftover {
    Kind removed;
    MyBitmap* (*explosion)();  // null: nothing is left
    POINT offset;
    const char* sound;
};

TEST_F(Collisions, RemovedSpritesLeaveWhatTheirKindLeaves) {
    const auto small = [] { return g_pSmExplosionBitmap; };
    const auto large = [] { return g_pLgExplosionBitmap; };
    const Leftover cases[] = {
        {Kind::BMissile, +small, {0, 0}, nullptr},
        {Kind::JMissile, +small, {0, 0}, nullptr},
        {Kind::TMissile, +small, {0, 0}, nullptr},
        {Kind::Meteor, +large, {10, 5}, "sound musics\\LgExplode.wav"},
        {Kind::CarMissile, nullptr, {}, nullptr},
        {Kind::AlienB, nullptr, {}, nullptr},
        {Kind::Car, nullptr, {}, nullptr},
        {Kind::SmallBang, nullptr, {}, nullptr},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(int(c.removed));
        g_pGameEngine->ClearSprites();
        sound.requests.clear();
        MySprite* sprite = AddKind(c.removed, 200, 300);
        ExplodeSprite(sprite);
        const auto sprites = Sprites();
        if (!c.explosion) {
            EXPECT_EQ(sprites.size(), 1u);
            EXPECT_TRUE(sound.requests.empty());
            continue;
        }
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[1]->GetBitmap(), c.explosion());
        EXPECT_EQ(TopLeft(sprites[1]), (POINT{200 + c.offset.x, 300 + c.offset.y}));
        EXPECT_EQ(sprites[1]->GetNumFrames(), 8);
        EXPECT_EQ(sound.requests, c.sound ? std::vector<std::string>{c.sound}
                                          : std::vector<std::string>{});
    }
}

TEST_F(Collisions, AnAlienMissileFallingOntoTheStandingCar) {
    MySprite* car = StartGame();  // standing at (300, 405)
    // Clear of the car until its own move brings it down onto it: it is the mover.
    MySprite* missile = Add(g_pBMissileBitmap, 318, 389, 1, RECT{0, 0, 600, 420});
    missile->SetVelocity(0, 7);
    g_pGameEngine->UpdateSprites();
    EXPECT_EQ(g_numLives, 2);
    EXPECT_EQ(TopLeft(car), (POINT{281, 415}));
    EXPECT_TRUE(missile->IsDying());
    // The new explosion is tested against the missile too, harmlessly: that last result
    // keeps the engine from putting the missile back.
    EXPECT_EQ(TopLeft(missile), (POINT{318, 396}));
    const auto large = SpritesOf(g_pLgExplosionBitmap);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(TopLeft(large[0]), (POINT{302, 397}));
    EXPECT_EQ(large[0]->GetCurFrame(), 1);  // appended, and updated in the same pass

    g_pGameEngine->UpdateSprites();
    const auto small = SpritesOf(g_pSmExplosionBitmap);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(TopLeft(small[0]), (POINT{318, 396}));
    EXPECT_EQ(g_score, 0);
}

struct CarRun {
    int carX;
    POINT ends;  // where the car stands after the pass
    POINT bang;  // top-left of the large explosion
};

TEST_F(Collisions, TheCarRunningIntoAnAlienIsPutBackUnlessItsExplosionTouchesItsRestart) {
    // The engine puts the car back where it stood before the move when the last
    // resolution of its update made an explosion. The explosion itself is tested last:
    // where it also touches the car at (281, 415), that harmless result wins.
    const CarRun runs[] = {
        {100, {100, 405}, {108, 397}},
        {300, {281, 415}, {308, 397}},
    };
    for (const CarRun& run : runs) {
        SCOPED_TRACE(run.carX);
        MySprite* car = StartGame();
        car->SetPosition(run.carX, 405);
        car->SetVelocity(6, 0);
        Add(g_pAlienJBitmap, run.carX + 36, 395, 8);  // touched only after the car's move
        g_pGameEngine->UpdateSprites();
        EXPECT_EQ(TopLeft(car), run.ends);
        EXPECT_EQ(car->GetVelocity(), (POINT{0, 0}));
        EXPECT_EQ(g_numLives, 2);
        EXPECT_TRUE(SpritesOf(g_pAlienJBitmap).empty());
        const auto large = SpritesOf(g_pLgExplosionBitmap);
        ASSERT_EQ(large.size(), 1u);
        EXPECT_EQ(TopLeft(large[0]), run.bang);  // where the move had taken the car
    }
}

TEST_F(Collisions, ADyingSpriteStillCollides) {
    // One missile across two aliens kills both; each hit scores and explodes.
    StartGame();
    Add(g_pAlienTBitmap, 100, 100, 8);
    Add(g_pAlienTBitmap, 104, 104, 8);
    Add(g_pPlayerMissileBitmap, 110, 110);
    g_pGameEngine->UpdateSprites();
    EXPECT_TRUE(SpritesOf(g_pPlayerMissileBitmap).empty());  // flagged, then gone at its turn
    EXPECT_EQ(g_score, 20);
    EXPECT_EQ(SpritesOf(g_pSmExplosionBitmap).size(), 2u);
}

}  // namespace
