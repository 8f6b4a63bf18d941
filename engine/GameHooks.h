// What the engine asks of the game built on it. The game hands the engine one object with
// these five operations; tests hand it a stand-in that records the calls.
#pragma once

#include "platform/win_types.h"

class MySprite;

class GameHooks {
public:
    virtual ~GameHooks() = default;

    // On window creation: creates the engine and everything the game needs.
    virtual void StartUpGame(PlatformWindow* hWindow) = 0;
    // On window destruction: releases everything and destroys the engine.
    virtual void ShutDownGame() = 0;
    // On paint: draws the whole scene onto the given surface.
    virtual void RenderFrame(HDC hdc) = 0;
    // For a sprite that the update pass is about to remove; may add sprites.
    virtual void ExplodeSprite(MySprite* pSprite) = 0;
    // For each colliding pair that can interact (their collision filters allow it), the
    // other sprite first and then the one being updated. True asks the engine to put the
    // mover back where it stood before this pass moved it. For a pair whose filters do
    // not allow it, the engine takes the answer to be false without asking: the game
    // must then do nothing and answer false.
    virtual bool ResolveCollision(MySprite* pOther, MySprite* pMover) = 0;
};
