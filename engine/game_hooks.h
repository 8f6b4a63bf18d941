// The hooks the engine calls. They belong to the game module, which defines them.
#pragma once

#include "platform/win_types.h"

class MySprite;

// On window creation: creates the engine and everything the game needs.
void StartUpGame(PlatformWindow* hWindow);
// On window destruction: releases everything and destroys the engine.
void ShutDownGame();
// On paint: draws the whole scene onto the given surface.
void RenderFrame(HDC hdc);
// For a sprite that the update pass is about to remove; may add sprites.
void ExplodeSprite(MySprite* pSprite);
// For each colliding pair, the other sprite first and then the one being updated.
// True asks the engine to put the mover back where it stood before this pass moved it.
bool ResolveCollision(MySprite* pOther, MySprite* pMover);
