// A recording watched in the main window: one recorded frame tick per tick of the frame
// timer, four while Space is held; the player's other keys do nothing. The window is
// titled with what it shows and stands in the screen's corner. Watching from a later
// game, the games before it are played unseen, as fast as the machine goes; at the end a
// banner says whether the replay matched the recording. Watching one game, the end is that
// game's game over; Space then closes the window.
#pragma once

#include <memory>
#include <string>

#include "replay/player.h"

class CDialogEx;

class ReplayViewer {
public:
    // From the start of game `firstGame` of the run (0: the whole run from its start).
    ReplayViewer(Recording recording, std::string name, int firstGame = 0);
    ~ReplayViewer();

    // Once the game has started up in the window.
    void Start(CDialogEx* dialog);
    // "Skyraid — 观看 2026-12-17 08:30, 第 2 局, 80 分" (watching the run of that date,
    // its game 2, which scored 80).
    std::string Caption() const;
    void OnFrameTimer();
    // Shown to its end: the game over (watching one game) or the recording's last line.
    bool Over() const { return m_bOver; }
    // Space was pressed at the end: the window may close.
    bool Closing() const { return m_bClosing; }
    // A paint request: the last frame again. Painting the scene anew would draw random
    // numbers on the game-over screen that the recording does not hold.
    void Repaint(PlatformWindow* window);

private:
    // Plays frames unseen for about one frame timer's period, or until the first game
    // to watch has begun.
    void SkipAhead();
    // One recorded frame tick, and the end when it was the last to watch.
    void PlayFrame();
    bool ReachedFirstGame() const;
    void CountGameOver(GameState before);
    void SayHowItEnded();

    Recording m_recording;
    std::string m_name;
    int m_firstGame;
    CDialogEx* m_pDialog = nullptr;
    std::unique_ptr<Player> m_pPlayer;
    int m_gamesOver = 0;
    bool m_bSkipping = false;
    bool m_bOver = false;
    bool m_bSpaceUpSinceOver = false;
    bool m_bClosing = false;
};
