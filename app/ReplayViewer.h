// A recording watched in the main window: one recorded frame tick per tick of the frame
// timer, four while Space is held; the player's other keys do nothing.
#pragma once

#include <memory>
#include <string>

#include "replay/player.h"

class ReplayViewer {
public:
    ReplayViewer(Recording recording, std::string name);
    ~ReplayViewer();

    // Once the game has started up in the window.
    void Start(PlatformWindow* window);
    void OnFrameTimer();
    // A paint request: the last frame again. Painting the scene anew would draw random
    // numbers on the game-over screen that the recording does not hold.
    void Repaint(PlatformWindow* window);

private:
    void SayHowItEnded();

    Recording m_recording;
    std::string m_name;
    std::unique_ptr<Player> m_pPlayer;
    bool m_bOver = false;
};
