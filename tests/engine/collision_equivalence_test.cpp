// The grid-based collision step must make exactly the calls of the all-pairs step, in the
// same order, with the same results, while resolutions move, add and kill sprites.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/MyGameEngine.h"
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

// A sprite of a chosen z-order, so that additions land between others in the list.
struct LayeredSprite : MySprite {
    LayeredSprite(MyBitmap* bitmap, BoundsAction action, int zOrder) : MySprite(bitmap, kWide, action) {
        m_iZOrder = zOrder;
    }
};

// A crowded little world: sprites of two sizes and `layers` z-orders moving with every
// bounds action.
struct World {
    explicit World(int layers) : layers(layers) {}
    int layers;
    MyGameEngine engine;
    std::ostringstream log;
    std::map<const MySprite*, int> names;
    int nextName = 0;

    MySprite* Make(int x, int y) {
        const bool large = crt::rand() % 3 == 0;
        const auto action = BoundsAction(crt::rand() % 4);
        auto* s = new LayeredSprite(large ? &Large() : &Small(), action, crt::rand() % layers);
        s->SetNumFrames(large ? 14 : 8, crt::rand() % 4 == 0);
        s->SetPosition(x, y);
        s->SetVelocity(crt::rand() % 9 - 4, crt::rand() % 9 - 4);
        names[s] = nextName++;
        return s;
    }

    // What a game's rules might do: move sprites, add new ones, flag some dying.
    bool Resolve(MySprite* other, MySprite* mover) {
        log << names[other] << '>' << names[mover] << ' ';
        switch (crt::rand() % 8) {
            case 0:
                mover->SetPosition(crt::rand() % 600, crt::rand() % 450);
                return true;
            case 1:
                other->SetPosition(mover->GetPosition().left + 3, mover->GetPosition().top + 2);
                return false;
            case 2:
                if (engine.GetSprites().size() < kCrowd) {
                    engine.AddSprite(Make(mover->GetPosition().left, mover->GetPosition().top));
                }
                return true;
            case 3:
                other->Kill();
                return crt::rand() % 2 == 0;
            default:
                return crt::rand() % 3 == 0;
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
        HookLog::Get().Reset();
        HookLog::Get().onCollision = [this](MySprite* o, MySprite* m) { return Resolve(o, m); };
        HookLog::Get().onExplode = [this](MySprite* s) { Explode(s); };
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
        HookLog::Get().Reset();
        return log.str();
    }
};

TEST(CollisionStep, GridMakesTheSameCallsAsAllPairs) {
    // Each run adds thousands of sprites, so the grid renumbers its ranks in the middle
    // of passes; with several z-orders, additions also land between other sprites.
    for (int layers : {1, 3}) {
        for (unsigned seed : {1u, 2u, 3u, 2024u}) {
            World reference(layers), grid(layers);
            const std::string expected = reference.Run(true, seed);
            const std::string actual = grid.Run(false, seed);
            ASSERT_GT(expected.size(), 10000u);
            ASSERT_GT(grid.nextName, 2000);
            ASSERT_EQ(actual, expected) << "seed " << seed << ", z-orders " << layers;
        }
    }
}

}  // namespace
