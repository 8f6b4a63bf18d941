// A stand-in for the game: it records what the engine asks and does what a test tells it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameHooks.h"
#include "engine/MySprite.h"

struct FakeHooks : GameHooks {
    std::vector<std::string> calls;
    std::function<void(MySprite*)> onExplode;
    std::function<bool(MySprite*, MySprite*)> onCollision;
    std::function<void(PlatformWindow*)> onStartUp;
    std::function<void()> onShutDown;

    void StartUpGame(PlatformWindow* hWindow) override {
        calls.push_back("StartUpGame");
        if (onStartUp) onStartUp(hWindow);
    }
    void ShutDownGame() override {
        calls.push_back("ShutDownGame");
        if (onShutDown) onShutDown();
    }
    void RenderFrame(HDC) override { calls.push_back("RenderFrame"); }
    void ExplodeSprite(MySprite* pSprite) override {
        calls.push_back("ExplodeSprite");
        if (onExplode) onExplode(pSprite);
    }
    bool ResolveCollision(MySprite* pOther, MySprite* pMover) override {
        calls.push_back("ResolveCollision");
        return onCollision ? onCollision(pOther, pMover) : false;
    }
};
