#!/usr/bin/env bash
# The screens as drawn: the title over stars and ground, under the menu bar; Enter starts
# a game with the car and the HUD and leaves the window open; P shows the pause banner
# and P again takes it away; S uses the magic up in the HUD. Steering, firing and the
# keys' effects on the game are the behaviour suite's (tests/behaviour/play.sh).
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game

note "the title screen: title picture, ground, stars, menu bar"
wait_until "$LIMIT" "the title picture" title_shows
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
# Paused at once: a car left alone loses its three lives in ten seconds, which a busy
# machine can spend on the checks.
key p
for x in 505 530; do
    at_least "$(check $FIELD picture "$WORK/playing.ppm" 139 $x 50)" 1.0 || fail "no life icon at x $x"
done
at_least "$(check $FIELD picture "$WORK/playing.ppm" 131 300 405)" 0.8 || fail "no car at (300, 405)"
text_shows "$WORK/playing.ppm" "Magic 1" ffffff 500 $((BAR + 5)) 100 12 || fail "no 'Magic 1' in the HUD"
text_shows "$WORK/playing.ppm" "Score 0" ffffff 500 $((BAR + 25)) 100 12 || fail "no 'Score 0' in the HUD"
at_least 0.5 "$(check $FIELD picture "$WORK/playing.ppm" 141 142 100)" || fail "the title is still shown"
game_running || fail "Enter closed the window"

note "P: the pause banner over the game; P again takes it away, and S then uses the magic up"
magic_used_up() {
    shot "$WORK/storm.ppm"
    text_shows "$WORK/storm.ppm" "Magic 0" ffffff 500 $((BAR + 5)) 100 12
}
wait_until "$LIMIT" "the pause banner" banner_shows
key p s
wait_until "$LIMIT" "the banner going" eval '! banner_shows'
# No wait for a meteor in sight: on a field full of aliens they burst as soon as they
# come. The storm's meteors, pixel for pixel, are the replay tests' (replay_storm_test).
wait_until "$LIMIT" "the HUD showing the magic used up" magic_used_up

key Escape
expect_exit 0
echo "PASS"
