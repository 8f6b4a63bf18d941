#!/usr/bin/env bash
# A game played with the keys: the title; Enter starts a game with the car and the HUD;
# → and ← steer; Space fires; S releases the storm; P pauses and P goes on; M mutes, and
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

note "→ drives right, ← drives left"
start_x=$(car_x)
[ "$start_x" -ge 0 ] || fail "no car on the ground"
hold Right 0.6
moved_right() { [ "$(car_x)" -gt "$start_x" ]; }
wait_until "$LIMIT" "the car driving right of $start_x" moved_right
right_x=$(car_x)
hold Left 1.5
moved_left() { local x; x=$(car_x); [ "$x" -ge 0 ] && [ "$x" -lt "$right_x" ]; }
wait_until "$LIMIT" "the car driving left of $right_x" moved_left

note "Space held: missiles fly up from the car"
xdotool keydown space
wait_until "$LIMIT" "a missile above the ground" picture_found 138 1 0 0 600 400
xdotool keyup space

note "S: the meteor storm"
key s
wait_until "$LIMIT" "a meteor" picture_found 137 14 0 0 600 450

note "P pauses the game; P again goes on"
key p
wait_until "$LIMIT" "the game standing still" field_still "360 40"
key p
wait_until "$LIMIT" "the game going on" field_moves "360 40"

note "M mutes the sound, and the settings keep it"
key m
wait_until "$LIMIT" "mute = true saved" grep -qx "mute = true" "$SETTINGS"
key Escape
expect_exit 0
recordings_verify

note "the next run starts muted; M brings the sound back"
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
grep -qx "mute = true" "$SETTINGS" || fail "the start changed the mute setting"
key m
wait_until "$LIMIT" "mute = false saved" grep -qx "mute = false" "$SETTINGS"
key Escape
expect_exit 0
echo "PASS"
