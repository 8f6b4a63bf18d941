#include "game/game_events.h"

#include "game/game.h"
#include "platform/messages.h"

namespace {

GameEventListener g_noListener;
GameEventListener* g_pListener = &g_noListener;

}  // namespace

void SetGameEventListener(GameEventListener* listener) {
    g_pListener = listener ? listener : &g_noListener;
}

void DispatchTimer(UINT_PTR id) {
    if (id == kFrameTimerId) {
        g_pListener->BeforeFrameTick();
        OnFrameTimer();
    } else if (id == kStormTimerId) {
        g_pListener->BeforeStormTick();
        OnStormTimer();  // runs while paused too: a storm goes on under the About box
    } else {
        return;
    }
    g_pListener->AfterEvent();
}

void DispatchStartCommand() {
    if (!GetStartCommandState().enabled) return;
    g_pListener->BeforeStartCommand();
    RunStartCommand();
    g_pListener->AfterEvent();
}

void DispatchWindowEvent(PlatformWindow* window, UINT message) {
    if (message != WM_PAINT) {
        MyGameEngine::HandleEvent(SkyraidHooks(), window, message);
        return;
    }
    g_pListener->BeforePaint();
    MyGameEngine::HandleEvent(SkyraidHooks(), window, message);
    g_pListener->AfterEvent();
}
