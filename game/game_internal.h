// What the game module's files share among themselves.
#pragma once

#include "game/game.h"

// The music from its beginning.
void RestartMusic();
// Leaving the game-over screen: every sprite goes, without explosions.
void ReturnToTitleScreen();
// The magic key: the count starts at 1 and the storm timer runs.
void StartMagicStorm();
