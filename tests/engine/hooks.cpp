#include "hooks.h"

#include "engine/game_hooks.h"

HookLog& HookLog::Get() {
    static HookLog log;
    return log;
}

void StartUpGame(PlatformWindow* hWindow) {
    HookLog::Get().calls.push_back("StartUpGame");
    if (HookLog::Get().onStartUp) HookLog::Get().onStartUp(hWindow);
}

void ShutDownGame() {
    HookLog::Get().calls.push_back("ShutDownGame");
    if (HookLog::Get().onShutDown) HookLog::Get().onShutDown();
}

void RenderFrame(HDC) { HookLog::Get().calls.push_back("RenderFrame"); }

void ExplodeSprite(MySprite* pSprite) {
    HookLog::Get().calls.push_back("ExplodeSprite");
    if (HookLog::Get().onExplode) HookLog::Get().onExplode(pSprite);
}

bool ResolveCollision(MySprite* pOther, MySprite* pMover) {
    HookLog::Get().calls.push_back("ResolveCollision");
    return HookLog::Get().onCollision ? HookLog::Get().onCollision(pOther, pMover) : false;
}
