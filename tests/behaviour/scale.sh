#!/usr/bin/env bash
# The window scaled by whole factors, under a real window manager (openbox; the page in a
# browser's viewport of that size): on a 1300 x 1000 screen the game opens at 2x, every
# pixel of the field a square of one colour and the field shrunk back the title at 1x;
# Ctrl+Minus and Ctrl+Plus step the factor and the settings keep it for the next run;
# --scale 1 wins for its run; F11 covers the screen with the field at 2x, centred, black
# around it, and F11 again brings the window back.
. "$(dirname "$0")/lib.sh"
open_display 1300x1000
start_window_manager

# The field at factor $1, whole pixels, shows the title once shrunk back.
field_at() {
    read_geometry "$WID"
    local bar=$((WIN_H - 450 * $1))
    [ "$1" -eq 1 ] && BAR1=$bar
    [ "$WIN_W" -eq $((600 * $1)) ] && [ "$bar" -ge 0 ] || return 1
    display_shot "$WORK/scaled.ppm"
    [ "$(check shrink "$WORK/scaled.ppm" "$1" "$WIN_X" $((WIN_Y + bar)) $((600 * $1)) $((450 * $1)) "$WORK/small.ppm")" -eq 0 ] &&
        at_least "$(check picture "$WORK/small.ppm" 141 142 100)" 1.0
}
saved_scale() { settings_say "scale = $1"; }

note "the largest whole factor that fits the screen: 2x"
launch
find_game_window 2
wait_until "$LIMIT" "the field at 2x, whole pixels" field_at 2

note "Ctrl+Minus: 1x, saved; Ctrl+Plus: 2x, saved"
key ctrl+minus
wait_until "$LIMIT" "the field at 1x" field_at 1
wait_until "$LIMIT" "scale = 1 saved" saved_scale 1
key ctrl+plus
wait_until "$LIMIT" "the field at 2x" field_at 2
wait_until "$LIMIT" "scale = 2 saved" saved_scale 2
key Escape
expect_exit 0

note "the next run opens at the saved 2x; --scale 1 wins for its run, the file unchanged"
launch
find_game_window 2
wait_until "$LIMIT" "the saved 2x" field_at 2
key Escape
expect_exit 0
GAME_ARGS="--scale 1" launch
find_game_window 1
wait_until "$LIMIT" "the field at 1x" field_at 1
saved_scale 2 || fail "--scale 1 changed the settings"

note "F11: the screen covered, the field at 2x centred on black; F11 again: the window back"
covers_screen() {
    read_geometry "$WID"
    [ "$WIN_X,$WIN_Y,${WIN_W}x$WIN_H" = "0,0,1300x1000" ] || return 1
    display_shot "$WORK/full.ppm"
    # The field, 1200 x 900, centred across; black in the 50 columns either side of it.
    local top
    top=$(fullscreen_field_top 1000 "$BAR1")
    [ "$(check count "$WORK/full.ppm" 000000 0 0 "$top" 50 900)" -eq $((50 * 900)) ] &&
        [ "$(check count "$WORK/full.ppm" 000000 0 1250 "$top" 50 900)" -eq $((50 * 900)) ] &&
        [ "$(check shrink "$WORK/full.ppm" 2 50 "$top" 1200 900 "$WORK/small.ppm")" -eq 0 ] &&
        at_least "$(check picture "$WORK/small.ppm" 141 142 100)" 1.0
}
key F11
wait_until "$LIMIT" "the screen covered at 2x" covers_screen
key F11
wait_until "$LIMIT" "the window at 1x again" field_at 1
key Escape
expect_exit 0
echo "PASS"
