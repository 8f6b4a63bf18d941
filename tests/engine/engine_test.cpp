#include <gtest/gtest.h>

#include "engine/MyGameEngine.h"
#include "field.h"
#include "hooks.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {


MyBitmap& Picture() {
    static MyBitmap car(131);  // 37 x 18
    return car;
}

// A sprite that asks to spawn once and hands out the sprite it was given.
class SpawningSprite : public MySprite {
public:
    explicit SpawningSprite(MySprite* child, int zOrder = 0)
        : MySprite(&Picture(), kField, BoundsAction::Stop), m_child(child) {
        m_iZOrder = zOrder;
    }
    SpriteAction Update() override {
        SpriteAction action = MySprite::Update();
        return (action == SpriteAction::None && m_child) ? SpriteAction::Spawn : action;
    }
    MySprite* SpawnSprite() override { return std::exchange(m_child, nullptr); }

private:
    MySprite* m_child;
};

class Engine : public testing::Test {
protected:
    void TearDown() override { engine.ClearSprites(); }

    MySprite* Add(int x, int y, int vx = 0, int vy = 0) {
        auto* sprite = new MySprite(&Picture(), kField, BoundsAction::Stop);
        sprite->SetPosition(x, y);
        sprite->SetVelocity(vx, vy);
        engine.AddSprite(sprite);
        return sprite;
    }

    std::vector<MySprite*> List() const {
        std::vector<MySprite*> out;
        for (const auto& s : engine.GetSprites()) out.push_back(s.get());
        return out;
    }

    FakeHooks hooks;
    MyGameEngine engine{hooks};
};

TEST_F(Engine, IsTheInstanceWhileItLives) {
    EXPECT_EQ(MyGameEngine::s_pInstance, &engine);
    {
        MyGameEngine second(hooks);
        EXPECT_EQ(MyGameEngine::s_pInstance, &second);
    }
    EXPECT_EQ(MyGameEngine::s_pInstance, nullptr);
    MyGameEngine::s_pInstance = &engine;
    EXPECT_EQ(engine.GetWidth(), 600);
    EXPECT_EQ(engine.GetHeight(), 450);
    EXPECT_FALSE(engine.IsPaused());
}

TEST_F(Engine, EmptyPassDoesNothing) {
    engine.UpdateSprites();
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(Engine, SpawnedSpriteIsUpdatedAndTestedInTheSamePass) {
    auto* child = new MySprite(&Picture(), kField, BoundsAction::Stop);
    child->SetPosition(300, 300);
    child->SetVelocity(1, 0);
    auto* parent = new SpawningSprite(child);
    parent->SetPosition(100, 100);
    engine.AddSprite(parent);
    engine.UpdateSprites();
    EXPECT_EQ(List(), (std::vector<MySprite*>{parent, child}));
    EXPECT_EQ(child->GetPosition().left, 301);  // moved in this pass
}

TEST_F(Engine, KilledSpriteExplodesWhileStillListedAndTheNextIsNotSkipped) {
    MySprite* first = Add(10, 10);
    MySprite* doomed = Add(100, 100);
    MySprite* last = Add(200, 200, 1, 0);
    doomed->Kill();
    MySprite* explosion = nullptr;
    hooks.onExplode = [&](MySprite* s) {
        EXPECT_EQ(s, doomed);
        EXPECT_EQ(List().size(), 3u);
        explosion = new MySprite(&Picture(), kField, BoundsAction::Stop);
        explosion->SetPosition(400, 400);
        explosion->SetVelocity(0, 1);
        engine.AddSprite(explosion);
    };
    engine.UpdateSprites();
    EXPECT_EQ(List(), (std::vector<MySprite*>{first, last, explosion}));
    EXPECT_EQ(last->GetPosition().left, 201);
    EXPECT_EQ(explosion->GetPosition().top, 401);  // appended and visited
}

// A sprite of a chosen z-order.
struct SpriteAtLayer : MySprite {
    SpriteAtLayer(int zOrder, int x, int y) : MySprite(&Picture(), kField, BoundsAction::Stop) {
        m_iZOrder = zOrder;
        SetPosition(x, y);
        SetVelocity(1, 0);
    }
};

TEST_F(Engine, AnExplosionListedBelowTheDyingSpriteLeavesTheRightOneGone) {
    auto* low = new SpriteAtLayer(0, 10, 10);
    auto* doomed = new SpriteAtLayer(1, 100, 100);
    auto* high = new SpriteAtLayer(1, 200, 200);
    for (MySprite* s : {static_cast<MySprite*>(low), static_cast<MySprite*>(doomed), static_cast<MySprite*>(high)}) {
        engine.AddSprite(s);
    }
    doomed->Kill();
    auto* explosion = new SpriteAtLayer(0, 400, 400);
    hooks.onExplode = [&](MySprite*) { engine.AddSprite(explosion); };
    engine.UpdateSprites();
    // The explosion goes in before the dying sprite, which then sits one place later:
    // it is still the one that leaves, and each of the others moves once.
    EXPECT_EQ(List(), (std::vector<MySprite*>{low, explosion, high}));
    EXPECT_EQ(low->GetPosition().left, 11);
    EXPECT_EQ(explosion->GetPosition().left, 400);  // in front of the walk: not this pass
    EXPECT_EQ(high->GetPosition().left, 201);
}

TEST_F(Engine, ASpriteThatSpawnsBelowItselfIsStillTheOneTested) {
    auto* child = new SpriteAtLayer(0, 300, 300);
    auto* parent = new SpawningSprite(child, 1);
    parent->SetPosition(100, 100);
    parent->SetVelocity(3, 0);
    engine.AddSprite(parent);
    auto* target = new SpriteAtLayer(1, 110, 100);
    engine.AddSprite(target);
    std::vector<std::pair<MySprite*, LONG>> movers;  // who was tested, and where
    hooks.onCollision = [&](MySprite*, MySprite* moving) {
        movers.emplace_back(moving, moving->GetPosition().left);
        return false;
    };
    engine.UpdateSprites();
    // The child goes in front of its parent, which is then found one place later: it is
    // tested right after its move, and (a walk by index) moved and tested once more.
    const std::vector<std::pair<MySprite*, LONG>> expected{{parent, 103}, {parent, 106}, {target, 111}};
    EXPECT_EQ(movers, expected);
}

TEST_F(Engine, KillingTheLastSpriteEndsThePass) {
    Add(10, 10);
    Add(100, 100)->Kill();
    engine.UpdateSprites();
    EXPECT_EQ(List().size(), 1u);
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"ExplodeSprite"});
}

TEST_F(Engine, OnlyTheLastResolutionDecidesTheRestore) {
    // The mover overlaps two sprites: the first resolution says true, the second false.
    MySprite* mover = Add(100, 100, 3, 0);
    MySprite* a = Add(110, 100);
    MySprite* b = Add(112, 102);
    std::vector<std::pair<MySprite*, MySprite*>> pairs;
    hooks.onCollision = [&](MySprite* other, MySprite* moving) {
        pairs.emplace_back(other, moving);
        return moving == mover && other == a;
    };
    engine.UpdateSprites();
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(a, mover));
    EXPECT_EQ(pairs[1], std::make_pair(b, mover));
    EXPECT_EQ(mover->GetPosition().left, 103);  // kept its new place
}

TEST_F(Engine, TrueResultPutsTheMoverBackWhateverTheHookDid) {
    MySprite* mover = Add(100, 100, 3, 0);
    Add(110, 100);
    hooks.onCollision = [&](MySprite*, MySprite* moving) {
        if (moving != mover) return false;
        moving->SetPosition(281, 415);
        return true;
    };
    engine.UpdateSprites();
    EXPECT_EQ(mover->GetPosition(), (RECT{100, 100, 137, 118}));
    EXPECT_EQ(mover->GetCollision(), (RECT{103, 101, 134, 117}));
}

TEST_F(Engine, OverlappingPairIsResolvedByEachMoverUnlessFlaggedDying) {
    MySprite* a = Add(100, 100);
    MySprite* b = Add(110, 100);
    std::vector<std::pair<MySprite*, MySprite*>> pairs;
    hooks.onCollision = [&](MySprite* other, MySprite* moving) {
        pairs.emplace_back(other, moving);
        return false;
    };
    engine.UpdateSprites();
    EXPECT_EQ(pairs, (std::vector<std::pair<MySprite*, MySprite*>>{{b, a}, {a, b}}));

    pairs.clear();
    hooks.onCollision = [&](MySprite* other, MySprite* moving) {
        pairs.emplace_back(other, moving);
        other->Kill();
        return false;
    };
    engine.UpdateSprites();
    EXPECT_EQ(pairs, (std::vector<std::pair<MySprite*, MySprite*>>{{b, a}}));
    EXPECT_EQ(List(), std::vector<MySprite*>{a});
}

TEST_F(Engine, EqualZOrderKeepsTheOrderOfAddition) {
    MySprite* a = Add(0, 0);
    MySprite* b = Add(0, 0);
    MySprite* c = Add(0, 0);
    EXPECT_EQ(List(), (std::vector<MySprite*>{a, b, c}));
    engine.AddSprite(nullptr);
    EXPECT_EQ(List().size(), 3u);
}

TEST_F(Engine, ClearSpritesDestroysAllWithoutExplosions) {
    engine.ClearSprites();  // empty: nothing
    Add(0, 0);
    Add(50, 50)->Kill();
    engine.ClearSprites();
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(hooks.calls.empty());
    Add(0, 0);
    EXPECT_EQ(List().size(), 1u);
}

// A window whose client area is a surface in memory.
class MemoryWindow : public PlatformWindow {
public:
    MemoryWindow() : m_bitmap(CreateCompatibleBitmap(nullptr, 600, 450)) {}
    ~MemoryWindow() override { DeleteObject(m_bitmap); }
    HDC GetDC() override {
        HDC hdc = CreateCompatibleDC(nullptr);
        SelectObject(hdc, m_bitmap);
        return hdc;
    }
    int ReleaseDC(HDC hdc) override { return DeleteDC(hdc); }
    UINT_PTR SetTickTimer(UINT_PTR id, UINT) override { return id; }
    BOOL KillTickTimer(UINT_PTR) override { return TRUE; }

private:
    HBITMAP m_bitmap;
};

TEST(EngineEvents, WorkWithAndWithoutAnEngine) {
    FakeHooks hooks;
    MemoryWindow window;
    ASSERT_EQ(MyGameEngine::s_pInstance, nullptr);
    for (UINT msg : {WM_PAINT, WM_SETFOCUS, WM_DESTROY, WM_TIMER}) MyGameEngine::HandleEvent(hooks, &window, msg);
    EXPECT_TRUE(hooks.calls.empty());  // no engine: ignored

    std::unique_ptr<MyGameEngine> engine;
    hooks.onStartUp = [&](PlatformWindow* hwnd) {
        engine = std::make_unique<MyGameEngine>(hooks);
        engine->SetWindowHandle(hwnd);
    };
    hooks.onShutDown = [&] { engine.reset(); };
    MyGameEngine::HandleEvent(hooks, &window, WM_CREATE);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->GetWindowHandle(), &window);
    MyGameEngine::HandleEvent(hooks, &window, WM_KILLFOCUS);
    EXPECT_TRUE(engine->IsPaused());
    MyGameEngine::HandleEvent(hooks, &window, WM_SETFOCUS);
    EXPECT_FALSE(engine->IsPaused());
    MyGameEngine::HandleEvent(hooks, &window, WM_PAINT);
    MyGameEngine::HandleEvent(hooks, &window, WM_TIMER);
    MyGameEngine::HandleEvent(hooks, &window, WM_DESTROY);
    EXPECT_FALSE(engine);
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"StartUpGame", "RenderFrame", "ShutDownGame"}));
}

TEST_F(Engine, DrawsTheCurrentFrameKeyedAndLaterSpritesOnTop) {
    MyBitmap frames(9001);  // 4 x 6: frame 0 red, frame 1 blue, a magenta corner in each
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(hdc, 20, 20);
    HGDIOBJ old = SelectObject(hdc, target);

    auto* two = new MySprite(&frames, kField, BoundsAction::Stop);
    two->SetNumFrames(2);
    two->SetPosition(0, 0);
    engine.AddSprite(two);
    auto* onTop = new MySprite(&frames, kField, BoundsAction::Stop);
    onTop->SetNumFrames(2);
    onTop->SetPosition(2, 0);
    engine.AddSprite(onTop);
    engine.UpdateSprites();  // both show frame 1 (blue, magenta at its bottom-right)
    engine.DrawSprites(hdc);

    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 3, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 5, 2), RGB(0, 0, 0));  // the key shows what lies below
    EXPECT_EQ(GetPixel(hdc, 0, 3), RGB(0, 0, 0));  // only one frame's height is drawn

    SelectObject(hdc, old);
    DeleteObject(target);
    DeleteDC(hdc);
}

}  // namespace
