// An animated, moving, collidable picture: the base of every sprite of the game.
#pragma once

#include <cstdint>

#include "engine/CollisionFilter.h"
#include "engine/CollisionGrid.h"
#include "engine/MyBitmap.h"
#include "platform/win_types.h"

// What the engine should do with a sprite after its Update.
enum class SpriteAction : std::uint16_t { None = 0, Kill = 1, Spawn = 2 };

// What a sprite does at its bounds rectangle; any other value means nothing.
enum class BoundsAction : std::uint16_t { Stop = 0, Wrap = 1, Bounce = 2, Die = 3 };

class MySprite {
public:
    MySprite(MyBitmap* pBitmap, RECT rcBounds, BoundsAction baBoundsAction);
    virtual ~MySprite();
    MySprite(const MySprite&) = delete;
    MySprite& operator=(const MySprite&) = delete;

    virtual void UpdateFrame();
    virtual void CalcCollisionRect();
    virtual SpriteAction Update();
    // A new sprite for the engine to add (the caller owns it), or null.
    virtual MySprite* SpawnSprite();

    // Declares the picture to hold iNumFrames (>= 1) frames stacked vertically; with
    // bOneCycle the sprite dies after showing its last frame. A count below 1 is a
    // caller's fault: it stops a debug build and counts as 1 otherwise.
    void SetNumFrames(int iNumFrames, bool bOneCycle = false);
    // What the sprite is and what it can hit. The engine asks the game to resolve a
    // collision only for a pair whose filters allow it (CanInteract); every other pair
    // counts as a harmless touch. Set by whoever makes the sprite; the default takes part
    // in every collision.
    void SetCollisionFilter(CollisionFilter filter);
    CollisionFilter GetCollisionFilter() const { return m_filter; }
    bool TestCollision(const MySprite* pTestSprite) const {
        return CollisionRectsMeet(m_rcCollision, pTestSprite->m_rcCollision);
    }
    // The corner rule: a corner of one rectangle lies inside the other. Rectangles that
    // cross without a corner inside do not meet. The same either way round.
    static bool CollisionRectsMeet(const RECT& a, const RECT& o) {
        // PtInRect's rule (left <= x < right, top <= y < bottom) for the eight corners,
        // grouped so that it needs no branches: the engine asks it millions of times a
        // second, and whether two neighbours meet is too random to predict.
        auto between = [](LONG v, LONG lo, LONG hi) { return unsigned(v >= lo) & unsigned(v < hi); };
        const unsigned oInA = (between(o.left, a.left, a.right) | between(o.right, a.left, a.right)) &
                              (between(o.top, a.top, a.bottom) | between(o.bottom, a.top, a.bottom));
        const unsigned aInO = (between(a.left, o.left, o.right) | between(a.right, o.left, o.right)) &
                              (between(a.top, o.top, o.bottom) | between(a.bottom, o.top, o.bottom));
        return (oInA | aInO) != 0;
    }
    void Kill() { m_bDying = true; }

    RECT GetPosition() const { return m_rcPosition; }
    void SetPosition(int x, int y);
    void SetPosition(RECT rcPosition);
    RECT GetCollision() const { return m_rcCollision; }
    POINT GetVelocity() const { return m_ptVelocity; }
    void SetVelocity(int x, int y) { m_ptVelocity = {x, y}; }
    int GetZOrder() const { return m_iZOrder; }
    bool IsHidden() const { return m_bHidden; }
    bool IsDying() const { return m_bDying; }
    int GetNumFrames() const { return m_iNumFrames; }
    int GetCurFrame() const { return m_iCurFrame; }
    MyBitmap* GetBitmap() const { return m_pBitmap; }
    int GetWidth() const { return m_pBitmap->GetWidth(); }
    // One frame's height.
    int GetHeight() const { return m_pBitmap->GetHeight() / m_iNumFrames; }

protected:
    MyBitmap* m_pBitmap;
    int m_iNumFrames = 1;
    int m_iCurFrame = 0;
    int m_iFrameDelay = 0;
    int m_iFrameTrigger = 0;
    RECT m_rcPosition;
    RECT m_rcCollision;
    POINT m_ptVelocity{0, 0};
    int m_iZOrder = 0;
    RECT m_rcBounds;
    BoundsAction m_baBoundsAction;
    bool m_bHidden = false;
    bool m_bDying = false;
    bool m_bOneCycle = false;

private:
    friend class CollisionGrid;
    friend class MyGameEngine;
    // Tells the engine's collision grid that the collision rectangle was recomputed.
    void PositionChanged() {
        if (m_pGrid) m_pGrid->Moved(this);
    }

    CollisionFilter m_filter;
    // Where the engine's collision grid keeps the sprite.
    CollisionGrid* m_pGrid = nullptr;
    std::uint32_t m_iGridLayer = 0;
    std::uint64_t m_iGridKey = 0;
    std::size_t m_iGridSlot = 0;
    std::uint32_t m_iGridRank = 0;
    bool m_bRemoved = false;
};
