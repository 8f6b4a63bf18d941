#!/usr/bin/env bash
# A game played with the keys: the title; Enter starts a game with the car and the HUD;
# Space fires; P pauses and P goes on; → and ← steer; S releases the storm; M mutes, and
# the next run remembers it; Esc ends the program with status 0; the run's recording
# verifies.
. "$(dirname "$0")/lib.sh"
open_display
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows

note "Enter: a game with the car and three lives"
key Return
wait_until "$LIMIT" "the life icons" playing
shot "$WORK/playing.ppm"
for x in 505 530 555; do
    at_least "$(check $FIELD picture "$WORK/playing.ppm" 139 $x 50)" 1.0 || fail "no life icon at x $x"
done

note "Space held: missiles fly up from the car"
xdotool keydown space
wait_until "$LIMIT" "a missile above the ground" picture_found 138 1 0 0 600 400
xdotool keyup space

note "P pauses the game; P again goes on"
key p
wait_until "$LIMIT" "the game standing still" field_still "360 40"
key p
wait_until "$LIMIT" "the game going on" field_moves "360 40"

note "→ held drives the car right, ← held drives it left"
# Two shots of the car a moment apart: how far it went (a car that wraps round, or is
# hit and starts again, does not count).
drives() {
    local a b
    keep_playing
    shot "$WORK/car1.ppm"
    sleep 0.1
    shot "$WORK/car2.ppm"
    a=$(car_x "$WORK/car1.ppm")
    b=$(car_x "$WORK/car2.ppm")
    [ "$a" -ge 0 ] && [ "$b" -ge 0 ] || return 1
    case $1 in
        right) [ "$b" -gt "$a" ] && [ $((b - a)) -lt 200 ] ;;
        left) [ "$b" -lt "$a" ] && [ $((a - b)) -lt 200 ] ;;
    esac
}
for way in Right Left; do
    xdotool keydown $way
    wait_until "$LIMIT" "the car driving ${way,,}" drives "${way,,}"
    xdotool keyup $way
done

note "S: the meteor storm (its ticks, every 500 ms, are in the recording when the run ends)"
# Meteors are no sure sight: on a field full of aliens they burst as soon as they come.
key s
sleep 1.5

note "M mutes the sound, and the settings keep it"
key m
wait_until "$LIMIT" "mute = 1 saved" grep -qsx "mute = 1" "$SETTINGS"
key Escape
expect_exit 0
recordings_verify
grep -qs "^storm " "$RECORDINGS"/*.replay || fail "no storm in the run's recording"

note "the next run starts muted; M brings the sound back"
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
grep -qsx "mute = 1" "$SETTINGS" || fail "the start changed the mute setting"
key m
wait_until "$LIMIT" "mute = 0 saved" grep -qsx "mute = 0" "$SETTINGS"
key Escape
expect_exit 0
echo "PASS"
