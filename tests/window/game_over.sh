#!/usr/bin/env bash
# A game left alone ends: the game-over screen shows, the game menu then offers Continue,
# which goes back to the title screen, where the menu offers Start again (in the test's
# language). The close box then ends the program.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game
wait_until "$LIMIT" "the title picture" picture_shows 141 142 100 1.0
key Return
wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0

note "waiting for the aliens to take the car's three lives"
wait_until 300 "the game-over screen" picture_shows 133 170 130 1.0

menu_item_shows() {
    shot "$WORK/menu.ppm"
    text_shows "$WORK/menu.ppm" "$1" 000000 0 $BAR 250 30
}

CONTINUE=$(shown CONTINUE)
START=$(shown START)
note "the game menu offers $CONTINUE; choosing it returns to the title screen"
key alt+g
wait_until "$LIMIT" "$CONTINUE in the game menu" menu_item_shows "$CONTINUE"
key Return
wait_until "$LIMIT" "the title screen" picture_shows 141 142 100 1.0
picture_shows 133 170 130 0.5 && fail "the game-over picture is still shown"
key alt+g
wait_until "$LIMIT" "$START in the game menu" menu_item_shows "$START"
key Escape

note "the close box ends the program with status 0"
"$CLOSE_WINDOW" "$WID"
expect_exit 0
echo "PASS"
