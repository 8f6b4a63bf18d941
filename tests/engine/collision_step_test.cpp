// The grid-based collision step must make exactly the calls of the all-pairs step that
// the collision filters allow, in the same order, and put the same movers back, while
// resolutions move, add, kill and refile sprites. The stand-in game keeps the promise the
// engine relies on: a pair whose filters rule it out answers "no hit" and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "engine/MyGameEngine.h"
#include "field.h"
#include "hooks.h"
#include "platform/crt.h"

namespace {

constexpr RECT kWide{-200, -200, 800, 650};
constexpr std::size_t kCrowd = 300;

MyBitmap& Small() {
    static MyBitmap picture(140);  // 17 x 136: 8 frames of 17 x 17
    return picture;
}
MyBitmap& Large() {
    static MyBitmap picture(137);  // 50 x 574: 14 frames of 50 x 41
    return picture;
}
MyBitmap& Car() {
    static MyBitmap picture(131);  // 37 x 18
    return picture;
}

// A few kinds, as a game might have them: one that hits everything (the default, drawn
// most often), two that hit each other, one that also hits its own kind, and one that
// hits nothing.
constexpr CollisionFilter kFilters[] = {
    CollisionFilter{}, CollisionFilter{}, CollisionFilter{}, {1, 2}, {2, 1}, {4, 4 | 1}, {8, 0},
};
// For the cases below: a mover, a kind it hits and a kind it does not.
constexpr CollisionFilter kMover{1, 2}, kHits{2, 1}, kInert{8, 0};

// A sprite of a chosen z-order, so that additions land between others in the list.
struct LayeredSprite : MySprite {
    LayeredSprite(MyBitmap* bitmap, BoundsAction action, int zOrder) : MySprite(bitmap, kWide, action) {
        m_iZOrder = zOrder;
    }
};

// A crowded little world: sprites of two sizes, several kinds and `layers` z-orders
// moving with every bounds action.
struct World {
    explicit World(int layers) : layers(layers) {}
    int layers;
    FakeHooks hooks;
    MyGameEngine engine{hooks};
    std::ostringstream log;
    std::map<const MySprite*, int> names;
    int nextName = 0;
    long harmlessCalls = 0;  // made by the all-pairs step for pairs the filters rule out

    static CollisionFilter AnyFilter() { return kFilters[crt::rand() % std::size(kFilters)]; }

    MySprite* Make(int x, int y) {
        const bool large = crt::rand() % 3 == 0;
        const auto action = BoundsAction(crt::rand() % 4);
        auto* s = new LayeredSprite(large ? &Large() : &Small(), action, crt::rand() % layers);
        s->SetNumFrames(large ? 14 : 8, crt::rand() % 2 == 0);
        s->SetCollisionFilter(AnyFilter());
        s->SetPosition(x, y);
        s->SetVelocity(crt::rand() % 9 - 4, crt::rand() % 9 - 4);
        names[s] = nextName++;
        return s;
    }

    // What a game's rules might do: move sprites, add new ones, flag some dying, change
    // what a sprite is.
    bool Resolve(MySprite* other, MySprite* mover) {
        if (!CanInteract(other->GetCollisionFilter(), mover->GetCollisionFilter())) {
            harmlessCalls++;
            return false;
        }
        log << names[other] << '>' << names[mover] << ' ';
        switch (crt::rand() % 9) {
            case 0:
                mover->SetPosition(crt::rand() % 600, crt::rand() % 450);
                return true;
            case 1:
                other->SetPosition(mover->GetPosition().left + 3, mover->GetPosition().top + 2);
                return false;
            case 2:
                for (int i = crt::rand() % 3; i >= 0 && engine.GetSprites().size() < kCrowd; i--) {
                    engine.AddSprite(Make(mover->GetPosition().left, mover->GetPosition().top));
                }
                return true;
            case 3:
                other->Kill();
                return crt::rand() % 2 == 0;
            case 4:
                other->SetCollisionFilter(AnyFilter());
                return crt::rand() % 2 == 0;
            default:
                return crt::rand() % 3 != 0;
        }
    }

    void Explode(MySprite* sprite) {
        log << 'x' << names[sprite] << ' ';
        if (crt::rand() % 2 && engine.GetSprites().size() < kCrowd) {
            engine.AddSprite(Make(sprite->GetPosition().left, sprite->GetPosition().top));
        }
    }

    std::string Run(bool allPairs, unsigned seed) {
        engine.SetAllPairsCollisions(allPairs);
        crt::srand(seed);
        hooks.onCollision = [this](MySprite* o, MySprite* m) { return Resolve(o, m); };
        hooks.onExplode = [this](MySprite* s) { Explode(s); };
        for (int i = 0; i < 150; i++) engine.AddSprite(Make(crt::rand() % 600, crt::rand() % 450));
        for (int tick = 0; tick < 60; tick++) {
            if (crt::rand() % 2) engine.AddSprite(Make(crt::rand() % 600, crt::rand() % 450));
            engine.UpdateSprites();
            log << "\n";
            for (const auto& s : engine.GetSprites()) {
                const RECT rc = s->GetPosition();
                log << names[s.get()] << '@' << rc.left << ',' << rc.top << ' ';
            }
            log << "\n";
        }
        engine.ClearSprites();
        return log.str();
    }
};

TEST(CollisionStep, GridMakesTheSameCallsAsAllPairs) {
    // Each run adds thousands of sprites, so the grid renumbers its ranks in the middle
    // of passes; with several z-orders, additions also land between other sprites. Most
    // resolutions answer "hit", so harmless touches after them often have the last word.
    for (int layers : {1, 3}) {
        for (unsigned seed : {1u, 2u, 3u, 2024u}) {
            World reference(layers), grid(layers);
            const std::string expected = reference.Run(true, seed);
            const std::string actual = grid.Run(false, seed);
            ASSERT_GT(expected.size(), 10000u);
            ASSERT_GT(grid.nextName, 2000);
            ASSERT_GT(reference.harmlessCalls, 1000);
            EXPECT_EQ(grid.harmlessCalls, 0);
            const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
            ASSERT_TRUE(a == actual.end() && e == expected.end())
                << "seed " << seed << ", z-orders " << layers << ": the grid's calls part at\n"
                << std::string(a, std::min(a + 120, actual.end())) << "\ninstead of\n"
                << std::string(e, std::min(e + 120, expected.end()));
        }
    }
}

// The mover, first in the list, moves 3 to the right onto the sprites listed after it.
struct LastWord {
    const char* name;
    std::vector<CollisionFilter> others;  // in list order, all overlapping the mover
    // A resolution of the first pair adds a sprite on the mover with this filter.
    std::optional<CollisionFilter> added;
    bool addedAnswers;
    bool putBack;
};

class CollisionLastWord : public testing::TestWithParam<bool> {};

TEST_P(CollisionLastWord, DecidesWhetherTheMoverIsPutBack) {
    const LastWord cases[] = {
        {"a harmless touch after a hit", {kHits, kInert}, std::nullopt, false, false},
        {"a hit after a harmless touch", {kInert, kHits}, std::nullopt, false, true},
        {"a hit alone", {kHits}, std::nullopt, false, true},
        {"a harmless sprite added onto the mover", {kHits}, kInert, false, false},
        {"an added sprite that answers no hit", {kHits}, kHits, false, false},
        {"an added sprite that answers hit", {kHits}, kHits, true, true},
    };
    for (const LastWord& c : cases) {
        FakeHooks hooks;
        MyGameEngine engine(hooks);
        engine.SetAllPairsCollisions(GetParam());
        auto* mover = new MySprite(&Car(), kField, BoundsAction::Stop);
        mover->SetCollisionFilter(kMover);
        mover->SetPosition(100, 100);
        mover->SetVelocity(3, 0);
        engine.AddSprite(mover);
        MySprite* first = nullptr;
        for (CollisionFilter filter : c.others) {
            auto* other = new MySprite(&Car(), kField, BoundsAction::Stop);
            other->SetCollisionFilter(filter);
            other->SetPosition(110, 101);
            engine.AddSprite(other);
            if (!first && filter != kInert) first = other;
        }
        MySprite* added = nullptr;
        hooks.onCollision = [&](MySprite* other, MySprite* moving) {
            if (moving != mover || !CanInteract(other->GetCollisionFilter(), moving->GetCollisionFilter())) {
                return false;
            }
            if (other == first && c.added && !added) {
                added = new MySprite(&Car(), kField, BoundsAction::Stop);
                added->SetCollisionFilter(*c.added);
                const RECT at = moving->GetPosition();
                added->SetPosition(at.left + 2, at.top);
                engine.AddSprite(added);
            }
            return other == added ? c.addedAnswers : true;
        };
        engine.UpdateSprites();
        EXPECT_EQ(mover->GetPosition().left, c.putBack ? 100 : 103) << c.name;
        engine.ClearSprites();
    }
}

INSTANTIATE_TEST_SUITE_P(BothSteps, CollisionLastWord, testing::Bool(),
                         [](const auto& info) { return info.param ? "AllPairs" : "Grid"; });

}  // namespace
