#!/usr/bin/env bash
# The screens and the keys: the title over stars and ground; Enter starts a game with
# the car and the HUD and leaves the window open; P pauses and goes on; Space fires,
# Right drives, S brings the meteor storm; Esc ends the program with status 0.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game

note "the title screen: title picture, ground, stars, menu bar"
wait_until "$LIMIT" "the title picture" picture_shows 141 142 100 1.0
shot "$WORK/title.ppm"
at_least "$(check $FIELD picture "$WORK/title.ppm" 132 0 371)" 0.9 || fail "no ground strip at the bottom"
# The sky is black with grey stars: 100 of them, some hidden by the ground and title.
dark=$(check $FIELD count "$WORK/title.ppm" 000000 0 0 0 600 100)
[ "$dark" -gt 50000 ] || fail "the sky above the title is not black ($dark black pixels)"
stars=$(check $FIELD count "$WORK/title.ppm" 808080 120 0 0 600 371)
[ "$stars" -ge 15 ] || fail "too few stars ($stars)"
menu_white=$(check count "$WORK/title.ppm" ffffff 0 0 0 600 $BAR)
[ "$menu_white" -gt 9000 ] || fail "no menu bar above the field"
text_shows "$WORK/title.ppm" "$(shown GAME_MENU)" 000000 0 0 100 $BAR || fail "the menu bar has no game menu"
# The stars twinkle and aliens come: the frames move on.
sleep 1
shot "$WORK/title2.ppm"
[ "$(check $FIELD diff "$WORK/title.ppm" "$WORK/title2.ppm" 0 0 600 371)" -gt 0 ] || fail "the title screen stands still"

note "Enter: a game with the car and the HUD; the window stays open"
key Return
wait_until "$LIMIT" "the life icons" picture_shows 139 555 50 1.0
shot "$WORK/playing.ppm"
for x in 505 530; do
    at_least "$(check $FIELD picture "$WORK/playing.ppm" 139 $x 50)" 1.0 || fail "no life icon at x $x"
done
at_least "$(check $FIELD picture "$WORK/playing.ppm" 131 300 405)" 0.8 || fail "no car at (300, 405)"
text_shows "$WORK/playing.ppm" "Magic 1" ffffff 500 $((BAR + 5)) 100 12 || fail "no 'Magic 1' in the HUD"
text_shows "$WORK/playing.ppm" "Score 0" ffffff 500 $((BAR + 25)) 100 12 || fail "no 'Score 0' in the HUD"
at_least 0.5 "$(check $FIELD picture "$WORK/playing.ppm" 141 142 100)" || fail "the title is still shown"
game_running || fail "Enter closed the window"

note "P: the game stands still under its banner; P again: it goes on"
banner_white() {
    shot "$WORK/banner.ppm"
    check $FIELD count "$WORK/banner.ppm" ffffff 0 150 150 300 150
}
key p
wait_until "$LIMIT" "the game standing still" eval '! field_moves'
[ "$(banner_white)" -gt 500 ] || fail "no banner over the paused game"
key p
wait_until "$LIMIT" "the game going on" field_moves
[ "$(banner_white)" -lt 500 ] || fail "the banner stays"

note "Space held: missiles fly up from the car"
xdotool keydown space
wait_until "$LIMIT" "a missile above the car" picture_found 138 1 290 0 60 400
xdotool keyup space

note "Right held: the car drives off to the right"
hold Right 0.5
wait_until "$LIMIT" "the car leaving (300, 405)" eval '! picture_shows 131 300 405 0.5'

note "S: the storm starts, and the magic is used up"
magic_used_up() {
    shot "$WORK/storm.ppm"
    text_shows "$WORK/storm.ppm" "Magic 0" ffffff 500 $((BAR + 5)) 100 12
}
key s
# No wait for a meteor in sight: on a field full of aliens they burst as soon as they
# come. The storm's meteors, pixel for pixel, are the replay tests' (replay_storm_test).
wait_until "$LIMIT" "the HUD showing the magic used up" magic_used_up

note "Esc: the program ends with status 0"
key Escape
expect_exit 0
echo "PASS"
