// Stand-ins for the game's hooks: they record what the engine asks and do what a test
// tells them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/MySprite.h"

struct HookLog {
    std::vector<std::string> calls;
    std::function<void(MySprite*)> onExplode;
    std::function<bool(MySprite*, MySprite*)> onCollision;
    std::function<void(PlatformWindow*)> onStartUp;
    std::function<void()> onShutDown;

    static HookLog& Get();
    void Reset() { *this = HookLog{}; }
};
