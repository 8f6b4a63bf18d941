#!/usr/bin/env bash
# Fullscreen by Alt+Enter, under a real window manager (openbox): the window covers the
# screen with the picture whole-scaled and centred, black all round it, and Alt+Enter
# again brings the window back as it was; Alt+Enter is not an Enter for the game; the
# settings keep the choice for the next run, and --windowed wins over them. F11 is the
# behaviour suite's (tests/behaviour/scale.sh).
. "$(dirname "$0")/lib.sh"
start_xvfb 1300x1000
start_window_manager

W=600
H=$((450 + BAR))
SETTINGS="$XDG_CONFIG_HOME/skyraid/settings.ini"
# Covers the 1300 x 1000 screen with the title at 2x, centred at (50, 30).
covers_screen_2x() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [ "$X,$Y,${WIDTH}x$HEIGHT" = "0,0,1300x1000" ] || return 1
    scaled_exactly 2 50 30 $W $H &&
        at_least "$(check $FIELD picture "$WORK/small.ppm" 141 142 100)" 1.0 &&
        [ "$(check count "$WORK/scaled.ppm" 000000 0 0 0 50 1000)" -eq $((50 * 1000)) ] &&
        [ "$(check count "$WORK/scaled.ppm" 000000 0 1250 0 50 1000)" -eq $((50 * 1000)) ] &&
        [ "$(check count "$WORK/scaled.ppm" 000000 0 0 970 1300 30)" -eq $((1300 * 30)) ]
}
saved() { grep -qx "fullscreen = $1" "$SETTINGS"; }

note "windowed at 1x; Alt+Enter covers the screen with the picture at 2x, and starts no game"
GAME_ARGS="--scale 1" start_game
wait_until "$LIMIT" "a 1x window" window_is ${W}x$H
wait_until "$LIMIT" "the title picture" title_shows
key alt+Return
wait_until "$LIMIT" "the window covering the screen" covers_screen_2x
wait_until "$LIMIT" "fullscreen = true saved" saved true
# Frames drawn since have polled the keys.
wait_until "$LIMIT" "the title going on" field_moves
covers_screen_2x || fail "Alt+Enter started a game"

note "Alt+Enter again: the window as it was"
key alt+Return
wait_until "$LIMIT" "the 1x window back" window_is ${W}x$H
wait_until "$LIMIT" "the title at 1x" title_shows
wait_until "$LIMIT" "fullscreen = false saved" saved false
key alt+Return
wait_until "$LIMIT" "fullscreen = true saved" saved true
key Escape
expect_exit 0

note "the next run starts fullscreen; --windowed wins for its run without touching the file"
start_game
wait_until "$LIMIT" "the window covering the screen" covers_screen_2x
key Escape
expect_exit 0
GAME_ARGS="--windowed --scale 1" start_game
wait_until "$LIMIT" "a 1x window" window_is ${W}x$H
saved true || fail "--windowed changed the settings"
key Escape
expect_exit 0
echo "PASS"
