// The one engine: the main window, the play field's size, the paused flag, and the
// z-ordered list of sprites it owns and updates.
#pragma once

#include <memory>
#include <vector>

#include "engine/MySprite.h"
#include "platform/gdi.h"

class MyGameEngine {
public:
    static MyGameEngine* s_pInstance;

    MyGameEngine();
    ~MyGameEngine();
    MyGameEngine(const MyGameEngine&) = delete;
    MyGameEngine& operator=(const MyGameEngine&) = delete;

    // The event entry, for every message of the main window; it works with no engine
    // too, and never consumes a message.
    static void HandleEvent(PlatformWindow* hWindow, UINT msg);

    // Takes ownership; a null sprite is ignored.
    void AddSprite(MySprite* pSprite);
    void UpdateSprites();
    void DrawSprites(HDC hdc);
    void ClearSprites();

    PlatformWindow* GetWindowHandle() const { return m_hWindow; }
    void SetWindowHandle(PlatformWindow* hWindow) { m_hWindow = hWindow; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool bPaused) { m_bPaused = bPaused; }

    // Chooses the collision step: the grid (the default), or every sprite against every
    // other. Both make the same calls in the same order; the second is the reference.
    void SetAllPairsCollisions(bool bAllPairs) { m_bAllPairs = bAllPairs; }

    // The sprites in drawing order (for dumps, tests and benchmarks). During a pass,
    // sprites killed in it are still listed until it ends.
    const std::vector<std::unique_ptr<MySprite>>& GetSprites() const { return m_vSprites; }

private:
    // Tests the mover against every other sprite; the result of the last
    // ResolveCollision call made.
    bool CollideWithOthers(MySprite* mover);
    bool CollideAllPairs(MySprite* mover);
    bool CollideNearby(MySprite* mover);
    // Fills m_vNear with the sprites the mover collides with now that are ranked after
    // `after` (0: from the start), in list order.
    void FindCollisions(MySprite* mover, std::uint32_t after);
    // Where the search goes on after a resolution that changed the geometry.
    std::uint32_t RankToGoOnFrom(const MySprite* resolved) const;

    PlatformWindow* m_hWindow = nullptr;
    int m_iWidth = 600;
    int m_iHeight = 450;
    bool m_bPaused = false;
    std::vector<std::unique_ptr<MySprite>> m_vSprites;

    CollisionGrid m_grid;
    std::vector<CollisionGrid::Found> m_vNear;  // reused by every collision step
    std::vector<MySprite*> m_vInsertedBetween;   // added by a resolution, not at the end
    bool m_bAnyRemoved = false;
    bool m_bAllPairs = false;
};
