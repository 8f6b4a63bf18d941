// The program's texts in English: one line a text, the same names as lang/zh.h.
// Read by the resource compiler too: plain #define lines only.
#pragma once

// The menu bar, the game menu's command and the system menu.
#define EN_GAME_MENU "&Game"
#define EN_START "Start"
#define EN_PLAYING "Playing..."
#define EN_CONTINUE "Continue"
#define EN_HIGH_SCORES_ITEM "High Scores..."
#define EN_ABOUT_MENU "&About"
#define EN_ABOUT_ITEM "About Skyraid..."
#define EN_ABOUT_SYSTEM_ITEM "&About Skyraid..."
#define EN_CLOSE_ITEM "&Close"

// The About box.
#define EN_ABOUT_CAPTION "About Skyraid"
#define EN_ABOUT_VERSION "Skyraid version 1.0"
#define EN_ABOUT_MADE_BY "Made by the Skyraid team"
#define EN_ABOUT_ART "Art and music: Skyraid team"
#define EN_ABOUT_COPYRIGHT "Copyright the Skyraid team"
#define EN_OK "OK"

// The table of high scores. The header's columns line up over the rows'.
#define EN_HIGH_SCORES_CAPTION "High Scores"
#define EN_HIGH_SCORES_RANK "Rank"
#define EN_HIGH_SCORES_SCORE "Score"
#define EN_HIGH_SCORES_DATE "Date"
#define EN_HIGH_SCORES_TIME "Time"
#define EN_HIGH_SCORES_EMPTY "No games yet: play one to fill it."
#define EN_CLOSE "Close"
#define EN_WATCH "Watch"

// The banner over a held pause, and why it is held.
#define EN_PAUSED "Paused"
#define EN_FOCUS_LOST "Come back to this window to go on"
#define EN_GAMEPAD_GONE "The gamepad was unplugged"

// Under the game-over picture.
#define EN_GAME_OVER_PROMPT "Press Space to continue..."

// Watching a recording: the window's caption, the banner while the earlier games play
// unseen and the one at the end.
#define EN_VIEWER_CAPTION "Skyraid — Watching"
#define EN_VIEWER_GAME "game %d"
#define EN_VIEWER_SCORE "%d points"
#define EN_VIEWER_SKIP "Skipping"
#define EN_VIEWER_SKIP_LINE "The games before game %d are not shown"
#define EN_VIEWER_END "The end"
#define EN_VIEWER_VERIFIED "Verified: the same game as recorded"
#define EN_VIEWER_MISMATCH "Not the game recorded"
#define EN_VIEWER_INCOMPLETE "The recording stops here"

// When the program cannot start.
#define EN_DISPLAY_FAILED "The display could not be started."

// The page: below the field, what was wrong with its address (scale=abc, replay=NAME…),
// and over the field, that the program has ended.
#define EN_ADDRESS_BAD_VALUE "%s in the address is not valid: Skyraid plays with the default."
#define EN_ADDRESS_UNKNOWN "%s in the address is not an option of Skyraid: it is left out."
#define EN_ADDRESS_NO_RECORDING "The address names no recording to watch."
#define EN_ADDRESS_MISSING_RECORDING "There is no recording named %s to watch."
#define EN_ADDRESS_BAD_RECORDING "The recording %s cannot be watched: it is not a recording of Skyraid, or it is damaged."
#define EN_PAGE_ENDED "Skyraid has ended"
#define EN_PAGE_AGAIN "Press a key or click to play again"

// The hall of fame: the game menu's item, the name dialog, each game's state in the table
// of high scores, and what Hall of Fame... says when no hall is set.
#define EN_HALL_ITEM "Hall of Fame..."
#define EN_HALL_NAME_CAPTION "Hall of Fame"
#define EN_HALL_NAME_FIRST "Your name in the hall of fame:"
#define EN_HALL_NAME_TAKEN "%s is taken: choose another:"
#define EN_HALL_NAME_NOT_ALLOWED "That name will not do (%s): choose another:"
#define EN_HALL_NAME_UNREACHABLE "The hall cannot be reached (%s). Enter tries again:"
#define EN_HALL_NAME_SENDING "Registering..."
#define EN_HALL_NAME_HINT "Type, or ↑↓ change a letter, ←→ move; Enter OK, Esc not now"
// The letters ↑ and ↓ go through, in order; the first is a blank.
#define EN_HALL_NAME_LETTERS " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"
#define EN_HIGH_SCORES_HALL "Hall"
#define EN_HALL_QUEUED "waiting"
#define EN_HALL_SENT "sent"
#define EN_HALL_ACCEPTED "✓"
#define EN_HALL_RANK "✓ rank %d"
#define EN_HALL_REFUSED "refused: %s"
#define EN_HALL_OFF "The hall of fame is off. To take part, write hall_of_fame = the hall's address in settings.ini."
