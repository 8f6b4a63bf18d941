#!/usr/bin/env bash
# A game played with the keys: the title; Enter starts a game with the car and the HUD;
# Space fires; P pauses under a banner and P goes on; → and ← steer; S releases the storm; M mutes, and
# the next run remembers it; Esc ends the program with status 0; the run's recording
# verifies, and a run without a game leaves none.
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
at_least "$(check $FIELD picture "$WORK/playing.ppm" 131 300 405)" 0.8 || fail "no car at (300, 405)"

note "Space held: missiles fly up from the car"
# Pressed down again on each try: a held key is forgotten, as a player's is, when the
# window or the page loses the focus for a moment, which a busy desktop may make happen.
wait_until "$LIMIT" "a missile above the ground" eval 'key_down space; picture_found 138 1 0 0 600 400'
key_up space

note "P pauses the game under the 暂停 banner; P again goes on"
# Only a game that is on pauses: a game that was over by the time P came (a busy machine)
# is left for a new one, where P is pressed again.
paused_by_p() {
    if game_over_shows; then
        keep_playing
        key p
        return 1
    fi
    field_still "360 40" && banner_shows
}
keep_playing
key p
wait_until "$LIMIT" "the game standing still under its banner" paused_by_p
key p
wait_until "$LIMIT" "the game going on, the banner gone" eval 'field_moves "360 40" && ! banner_shows'

note "→ held drives the car right, ← held drives it left"
# Two pictures of the field taken together, then measured: how far the car went between
# them, round the field's edge if it wrapped. A pair taken within one tick, or too far
# apart to tell the way (a busy machine), or a car hit meanwhile is tried again; each
# try is written to stderr, which a failure shows.
drives() {
    local a b ahead
    keep_playing
    field_pair "$WORK/car1.ppm" "$WORK/car2.ppm"
    a=$(car_x "$WORK/car1.ppm")
    b=$(car_x "$WORK/car2.ppm")
    echo "the car at x $a, then $b" >&2
    [ "$a" -ge 0 ] && [ "$b" -ge 0 ] || return 1
    case $1 in
        right) ahead=$(((b - a + 600) % 600)) ;;
        left) ahead=$(((a - b + 600) % 600)) ;;
    esac
    [ "$ahead" -gt 0 ] && [ "$ahead" -lt 200 ]
}
for way in Right Left; do
    key_down $way
    wait_until "$LIMIT" "the car driving ${way,,}" drives "${way,,}"
    key_up $way
done

note "S: the meteor storm, the HUD's magic used up (its ticks are in the recording when the run ends)"
# Meteors are no sure sight: on a field full of aliens they burst as soon as they come.
# A game that ended meanwhile is left for a new one, whose magic S then uses: the HUD
# says when it is used up; where the HUD is in a font of the system's, S is pressed three
# times, each in a game that is on.
hud_magic() {
    shot "$WORK/hud.ppm"
    at_least "$(check $FIELD text "$WORK/hud.ppm" "Magic $1" ffffff 500 5 100 12)" 0.97
}
storm_released() {
    keep_playing
    hud_magic 0 && return 0
    hud_magic 1 && key s
    return 1
}
# The meteors fall on the storm's own 500 ms timer, and the magic comes back when the last
# has: that is the sign that the storm has ticked, its ticks in the recording (Esc at once
# after S could end the run before its first tick).
storm_over() {
    keep_playing
    hud_magic 1
}
if can own_font; then
    wait_until "$LIMIT" "the magic used up" storm_released
    wait_until "$LIMIT" "the storm over, the magic back" storm_over
else
    for try in 1 2 3; do
        keep_playing
        key s
        sleep 0.5
    done
fi

note "M mutes the sound, and the settings keep it"
key m
wait_until "$LIMIT" "mute = 1 saved" settings_say "mute = 1"
key Escape
expect_exit 0
recordings_verify
grep -qs "^storm " "$(recordings_dir)"/*.replay || fail "no storm in the run's recording"

note "the next run starts muted; M brings the sound back; without a game it leaves no recording"
recorded=$(ls "$(recordings_dir)")
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
settings_say "mute = 1" || fail "the start changed the mute setting"
key m
wait_until "$LIMIT" "mute = 0 saved" settings_say "mute = 0"
key Escape
expect_exit 0
[ "$(ls "$(recordings_dir)")" = "$recorded" ] || fail "the run without a game left a recording: $(ls "$(recordings_dir)")"
echo "PASS"
