#!/usr/bin/env bash
# The game menu's one command through a whole game, the menu opened on every screen, by
# the mouse, Alt+G and F10: on the title screen it offers 开始, which starts a game; while
# playing 游戏中... is greyed and does nothing; after the game is over 继续 goes back to
# the title. The table of high scores, which starts with the games the simulator recorded
# (tests/fixtures), still holds them after the game, and its 观看 plays the best one's
# recording in a window of its own; then 开始 starts a game again.
. "$(dirname "$0")/lib.sh"
open_display
seed_fixture
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows

# The drop-down's first item shows text $1 in colour $2 (in the area no wider than the
# drop-down may be, so that a black text is not found on the black field beside it).
item_shows() {
    shot "$WORK/menu.ppm"
    at_least "$(check $FIELD text "$WORK/menu.ppm" "$1" "$2" 0 0 110 30)" 0.97
}
# Checks the first item of the open game menu, where the backend draws the menus itself.
check_item() {
    if can own_menus; then
        item_shows "$(shown "$1")" "$2" || fail "the game menu does not show $(shown "$1") in $2"
    else
        note "(not on $BACKEND: its menus' text is drawn in a font of the system's)"
    fi
}
# Opens the game menu with Alt+G and chooses its command with Enter.
choose_command() {
    key alt+g
    wait_until "$LIMIT" "the game menu opening" menu_open
    key Return
}

note "the title screen: a click on the game menu opens it with 开始; a click on 开始 starts a game"
click_field 35 -10
wait_until "$LIMIT" "the game menu opening" menu_open
check_item START 000000
click_field 50 14
wait_until "$LIMIT" "a game starting" playing

note "playing: the command, 游戏中..., is greyed; Enter on it does nothing"
key alt+g
wait_until "$LIMIT" "the game menu opening" menu_open
check_item PLAYING 6d6d6d
key Return
# Time passes, frames are drawn after the Enter, before what it did not do is looked at.
wait_until "$LIMIT" "the game going on" field_moves "360 40"
if menu_open; then
    key Escape
    wait_until "$LIMIT" "the menu closing" menu_closed
fi
game_running || fail "the program ended"
title_shows && fail "Enter on the greyed command went back to the title screen"
rest_in_chinese_only

note "playing on, firing, until the aliens have taken the car's three lives"
play_until_over

note "game over: 继续 goes back to the title screen"
choose_command
wait_until "$LIMIT" "the title screen" title_shows

note "the table of high scores holds the recorded games still"
# (The game just played enters it only if it scored, which a game left to the aliens
# need not.)
read_file scores | grep -qxF "$(fixture_best)" || fail "the table lost its best game: $(read_file scores)"
key alt+g
wait_until "$LIMIT" "the game menu opening" menu_open
key Down Return
wait_until "$LIMIT" "the table of high scores" table_shown
wait_until "$LIMIT" "the table taking the keys" table_takes_keys

note "观看, reached with the keys (↑ from the second goes back to the first), plays the game's recording in a window of its own"
key Tab Tab Up Return
wait_until "$LIMIT" "the recording's window" viewer_shown
# The best game is the first of a run that goes on: watching it ends at its game over,
# where Space, as the screen says, ends the watching.
note "the watched game to its game over, where Space closes the window"
end_watching
close_viewer
key Escape
wait_until "$LIMIT" "the table closing" eval '! table_shown'
wait_until "$LIMIT" "the main window taking the keys again" main_takes_keys

note "the title screen again: F10 opens the game menu, Enter on 开始 starts a game"
open_menu_by_f10
wait_until "$LIMIT" "the game menu opening" menu_open
key Return
wait_until "$LIMIT" "a new game" playing

key Escape
expect_exit 0
recordings_verify
echo "PASS"
