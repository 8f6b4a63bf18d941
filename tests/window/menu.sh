#!/usr/bin/env bash
# The game menu: its label and state follow the game (Start on the title screen,
# Playing... greyed while playing, in the test's language); mouse and keyboard open it;
# a greyed item cannot be chosen; arrows move between the drop-downs; Esc closes an open
# menu and nothing else.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game
wait_until "$LIMIT" "the title picture" title_shows

# An open drop-down hangs below the bar, framed in light grey.
popup_open() {
    shot "$WORK/menu.ppm"
    [ "$(check count "$WORK/menu.ppm" cccccc 0 0 $BAR 250 40)" -gt 150 ]
}
popup_closed() { ! popup_open; }
# The drop-down shows item text $1 in colour $2.
item_shows() {
    shot "$WORK/menu.ppm"
    text_shows "$WORK/menu.ppm" "$1" "$2" 0 $BAR 250 30
}
START=$(shown START)
PLAYING=$(shown PLAYING)

note "title screen: Alt+G drops the game menu down with $START, enabled"
key alt+g
wait_until "$LIMIT" "the game menu opening" popup_open
item_shows "$START" 000000 || fail "the game menu does not offer $START in black"

note "Esc closes the menu and nothing else"
key Escape
wait_until "$LIMIT" "the menu closing" popup_closed
# Frames drawn since: the program has had the whole of the Esc.
wait_until "$LIMIT" "the title going on" field_moves
game_running || fail "Esc with a menu open closed the program"

note "the mouse: a click on the game menu opens it, a click on $START starts a game"
click 35 10
wait_until "$LIMIT" "the game menu opening" popup_open
click 50 34
wait_until "$LIMIT" "a game starting" playing
popup_closed || fail "the menu stayed open after its command"
# Paused, so that the car, left alone, keeps its lives however long a busy machine takes.
key p

note "playing: $PLAYING is greyed and cannot be chosen, by key or by mouse; arrows move between the drop-downs"
key alt+g
wait_until "$LIMIT" "the game menu opening" popup_open
item_shows "$PLAYING" 6d6d6d || fail "the game menu does not show $PLAYING greyed"
# The arrow after it reaches the menu only while it is still open.
key Return Right
wait_until "$LIMIT" "the About menu (did Enter on the greyed item close the menu?)" item_shows "$(shown ABOUT_ITEM)" 000000
key Left
wait_until "$LIMIT" "the game menu again" item_shows "$PLAYING" 6d6d6d
click 50 34
key Right
wait_until "$LIMIT" "the About menu (did a click on the greyed item close the menu?)" item_shows "$(shown ABOUT_ITEM)" 000000
key Escape
wait_until "$LIMIT" "the menu closing" popup_closed
playing || fail "the game is no longer running"
key Escape
expect_exit 0
echo "PASS"
