#include <gtest/gtest.h>

#include "engine/MySprite.h"
#include "field.h"

namespace {


// The game's own pictures give the sizes the rules are written for.
struct Pictures {
    MyBitmap car{131};          // 37 x 18
    MyBitmap carMissile{138};   // 5 x 18
    MyBitmap alienB{129};       // 32 x 272, 8 frames
    MyBitmap meteor{137};       // 50 x 574, 14 frames
    MyBitmap bigExplosion{136}; // 33 x 272, 8 frames
};

Pictures& Pics() {
    static Pictures pictures;
    return pictures;
}

// A sprite whose collision rectangle is its position, to state collision cases directly.
class ExactSprite : public MySprite {
public:
    explicit ExactSprite(RECT rc) : MySprite(&Pics().car, kField, BoundsAction::Stop) {
        SetPosition(rc);
    }
    void CalcCollisionRect() override { m_rcCollision = m_rcPosition; }
};

TEST(Sprite, CollisionRectangleGivesAwayATwelfthOfEachSide) {
    MySprite car(&Pics().car, kField, BoundsAction::Wrap);
    car.SetPosition(300, 405);
    EXPECT_EQ(car.GetCollision(), (RECT{303, 406, 334, 422}));

    MySprite missile(&Pics().carMissile, kField, BoundsAction::Die);
    missile.SetPosition(100, 200);
    EXPECT_EQ(missile.GetCollision(), (RECT{100, 201, 105, 217}));
}

TEST(Sprite, SetNumFramesDividesTheCurrentHeight) {
    MySprite alien(&Pics().alienB, kField, BoundsAction::Bounce);
    alien.SetNumFrames(8);
    EXPECT_EQ(alien.GetPosition(), (RECT{0, 0, 32, 34}));
    EXPECT_EQ(alien.GetCollision(), (RECT{2, 2, 30, 32}));
    EXPECT_EQ(alien.GetHeight(), 34);
    alien.SetNumFrames(8);  // divides again
    EXPECT_EQ(alien.GetPosition(), (RECT{0, 0, 32, 4}));

    MySprite meteor(&Pics().meteor, kField, BoundsAction::Die);
    meteor.SetNumFrames(14);
    EXPECT_EQ(meteor.GetPosition(), (RECT{0, 0, 50, 41}));
    EXPECT_EQ(meteor.GetCollision(), (RECT{4, 3, 46, 38}));
}

TEST(Sprite, OneCycleAnimationDiesAfterItsLastFrame) {
    MySprite explosion(&Pics().bigExplosion, kField, BoundsAction::Stop);
    explosion.SetNumFrames(8, true);
    EXPECT_EQ(explosion.GetCurFrame(), 0);
    for (int frame = 1; frame <= 7; frame++) {
        EXPECT_EQ(explosion.Update(), SpriteAction::None);
        EXPECT_EQ(explosion.GetCurFrame(), frame);
        EXPECT_FALSE(explosion.IsDying());
    }
    EXPECT_EQ(explosion.Update(), SpriteAction::None);
    EXPECT_EQ(explosion.GetCurFrame(), 8);
    EXPECT_TRUE(explosion.IsDying());
    EXPECT_EQ(explosion.Update(), SpriteAction::Kill);
}

TEST(Sprite, LoopingAnimationStartsAgainAtFrameZero) {
    MySprite alien(&Pics().alienB, kField, BoundsAction::Bounce);
    alien.SetNumFrames(8);
    alien.SetPosition(100, 100);
    std::vector<int> frames;
    for (int i = 0; i < 10; i++) {
        alien.Update();
        frames.push_back(alien.GetCurFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
}

TEST(Sprite, DyingSpriteNeitherMovesNorAnimates) {
    MySprite alien(&Pics().alienB, kField, BoundsAction::Bounce);
    alien.SetNumFrames(8);
    alien.SetPosition(100, 100);
    alien.SetVelocity(3, 3);
    alien.Kill();
    EXPECT_EQ(alien.Update(), SpriteAction::Kill);
    EXPECT_EQ(alien.GetCurFrame(), 0);
    EXPECT_EQ(alien.GetPosition().left, 100);
    EXPECT_EQ(alien.GetPosition().top, 100);
}

struct BoundsCase {
    const char* name;
    int picture;  // 0 car 37x18, 1 missile 5x18, 2 explosion frame 33x34
    BoundsAction action;
    POINT start;
    POINT velocity;
    SpriteAction result;
    POINT end;
    POINT endVelocity;
};

class Bounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(Bounds, OneUpdate) {
    const BoundsCase& c = GetParam();
    MyBitmap* pictures[] = {&Pics().car, &Pics().carMissile, &Pics().bigExplosion};
    MySprite sprite(pictures[c.picture], kField, c.action);
    if (c.picture == 2) sprite.SetNumFrames(8);
    sprite.SetPosition(c.start.x, c.start.y);
    sprite.SetVelocity(c.velocity.x, c.velocity.y);
    EXPECT_EQ(sprite.Update(), c.result);
    EXPECT_EQ((POINT{sprite.GetPosition().left, sprite.GetPosition().top}), c.end);
    EXPECT_EQ(sprite.GetVelocity(), c.endVelocity);
}

INSTANTIATE_TEST_SUITE_P(
    Sprite, Bounds,
    testing::Values(
        BoundsCase{"WrapWhollyLeftReappearsRight", 0, BoundsAction::Wrap, {-35, 10}, {-2, 0}, SpriteAction::None, {600, 10}, {-2, 0}},
        BoundsCase{"WrapPartlyLeftKeepsGoing", 0, BoundsAction::Wrap, {-34, 10}, {-2, 0}, SpriteAction::None, {-36, 10}, {-2, 0}},
        BoundsCase{"WrapWhollyRightReappearsLeft", 0, BoundsAction::Wrap, {598, 10}, {2, 0}, SpriteAction::None, {-37, 10}, {2, 0}},
        BoundsCase{"WrapBothAxes", 0, BoundsAction::Wrap, {598, 449}, {2, 1}, SpriteAction::None, {-37, -18}, {2, 1}},
        BoundsCase{"BounceLeftEdgeFirstTopLater", 0, BoundsAction::Bounce, {2, 1}, {-3, -3}, SpriteAction::None, {0, -2}, {3, -3}},
        BoundsCase{"BounceTopEdge", 0, BoundsAction::Bounce, {10, 1}, {-3, -3}, SpriteAction::None, {7, 0}, {-3, 3}},
        BoundsCase{"BounceRightEdge", 0, BoundsAction::Bounce, {560, 100}, {4, 1}, SpriteAction::None, {563, 101}, {-4, 1}},
        BoundsCase{"BounceBottomEdge", 0, BoundsAction::Bounce, {100, 430}, {1, 4}, SpriteAction::None, {101, 432}, {1, -4}},
        BoundsCase{"BounceWithoutSidewaysSpeedLeavesVertically", 0, BoundsAction::Bounce, {0, -40}, {0, -5}, SpriteAction::None, {0, -45}, {0, -5}},
        BoundsCase{"DieStillPartlyInside", 1, BoundsAction::Die, {100, -10}, {0, -7}, SpriteAction::None, {100, -17}, {0, -7}},
        BoundsCase{"DieTouchingFromOutsideStaysPut", 1, BoundsAction::Die, {100, -11}, {0, -7}, SpriteAction::Kill, {100, -11}, {0, -7}},
        BoundsCase{"DieAtTheRightEdge", 1, BoundsAction::Die, {598, 100}, {2, 0}, SpriteAction::Kill, {598, 100}, {2, 0}},
        BoundsCase{"StopHeldAtTheLeftEdge", 2, BoundsAction::Stop, {2, 100}, {-5, 0}, SpriteAction::None, {0, 100}, {0, 0}},
        BoundsCase{"StopPulledInFromTheRight", 2, BoundsAction::Stop, {590, 100}, {0, 0}, SpriteAction::None, {567, 100}, {0, 0}},
        BoundsCase{"StopParkedJustAboveTheTop", 2, BoundsAction::Stop, {100, -30}, {0, -5}, SpriteAction::None, {100, -34}, {0, 0}},
        BoundsCase{"StopParkedAtTheBottom", 2, BoundsAction::Stop, {100, 447}, {0, 3}, SpriteAction::None, {100, 450}, {0, 0}},
        BoundsCase{"StopCrossesTheBottomEdgeFreely", 2, BoundsAction::Stop, {100, 440}, {0, 3}, SpriteAction::None, {100, 443}, {0, 3}},
        BoundsCase{"UnknownActionJustMoves", 0, BoundsAction{7}, {-100, -100}, {-5, -5}, SpriteAction::None, {-105, -105}, {-5, -5}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST(Sprite, BounceIntoTheCornerTurnsAtOneEdgeEachTick) {
    MySprite car(&Pics().car, kField, BoundsAction::Bounce);
    car.SetPosition(2, 1);
    car.SetVelocity(-3, -3);
    car.Update();  // left edge: x turned, y moves on above the top
    EXPECT_EQ(car.GetPosition().top, -2);
    car.Update();  // now the top edge
    EXPECT_EQ((POINT{car.GetPosition().left, car.GetPosition().top}), (POINT{3, 0}));
    EXPECT_EQ(car.GetVelocity(), (POINT{3, 3}));
}

struct CornerCase {
    RECT a;
    RECT b;
    bool collide;
};

class CornerRule : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerRule, IsTheSameEitherWayRound) {
    const CornerCase& c = GetParam();
    ExactSprite a(c.a), b(c.b);
    ASSERT_EQ(a.GetCollision(), c.a);
    EXPECT_EQ(a.TestCollision(&b), c.collide);
    EXPECT_EQ(b.TestCollision(&a), c.collide);
}

INSTANTIATE_TEST_SUITE_P(
    Sprite, CornerRule,
    testing::Values(CornerCase{{0, 0, 10, 10}, {10, 0, 20, 10}, true},   // touching sides
                    CornerCase{{0, 0, 10, 10}, {10, 10, 20, 20}, true},  // touching corners
                    CornerCase{{0, 0, 10, 10}, {10, 2, 20, 8}, false},   // corners beyond the edge
                    CornerCase{{0, 4, 20, 6}, {8, 0, 12, 10}, false},    // crossing
                    CornerCase{{0, 0, 10, 10}, {2, 2, 5, 5}, true},      // one inside the other
                    CornerCase{{0, 0, 10, 10}, {5, 5, 15, 15}, true},
                    CornerCase{{0, 0, 10, 10}, {11, 0, 20, 10}, false}));

TEST(Sprite, BaseSpawnsNothing) {
    MySprite car(&Pics().car, kField, BoundsAction::Wrap);
    EXPECT_EQ(car.SpawnSprite(), nullptr);
}

}  // namespace

namespace {

// Limits the callers must keep. A debug build stops at a broken one; otherwise the value
// is held to the limit, and nothing divides by zero.
TEST(Preconditions, ZeroFramesCountAsOne) {
    MySprite car(&Pics().car, kField, BoundsAction::Stop);
    EXPECT_DEBUG_DEATH(car.SetNumFrames(0), "at least one frame");
#ifdef NDEBUG
    EXPECT_EQ(car.GetNumFrames(), 1);
    EXPECT_EQ(car.GetPosition(), (RECT{0, 0, 37, 18}));
    EXPECT_EQ(car.GetHeight(), 18);
#endif
}

}  // namespace
