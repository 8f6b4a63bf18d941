// The one road by which the main window and the headless simulator hand their events to
// the game, and a listener that sees each event as it reaches the game: recordings are
// made, and replays checked, there.
#pragma once

#include "platform/win_types.h"

class GameEventListener {
public:
    virtual ~GameEventListener() = default;
    // Just before the event reaches the game.
    virtual void BeforeFrameTick() {}
    virtual void BeforeStormTick() {}
    virtual void BeforeStartCommand() {}
    virtual void BeforePaint() {}
    // Once the game has handled it.
    virtual void AfterEvent() {}
};

// At most one listener; null for none.
void SetGameEventListener(GameEventListener* listener);

// A timer message of the main window: the frame timer, the storm timer, or another
// (which does nothing).
void DispatchTimer(UINT_PTR id);
// The game menu's Start command; a greyed command does nothing.
void DispatchStartCommand();
// Every other message of the main window, for the engine's event entry.
void DispatchWindowEvent(PlatformWindow* window, UINT message);
