#!/usr/bin/env bash
# The whole window scaled by whole factors: every pixel becomes a square of one colour
# and the picture shrunk back equals the one at 1x (the menu bar, the About box); Ctrl+Plus and Ctrl+Minus step the factor, no
# further than the screen holds, and the settings keep it; menus work by mouse at 2x; a
# window resized to an odd size shows the largest whole factor centred, black around it;
# --scale fit takes any factor. The next run at the saved factor, --scale winning for its
# run and fullscreen are the behaviour suite's (tests/behaviour/scale.sh).
. "$(dirname "$0")/lib.sh"
start_xvfb 2000x1600

W=600
H=$((450 + BAR))
ABOUT_NAME='. Skyraid$'   # "关于 Skyraid" or "About Skyraid"
ABOUT_W=298               # the About box at 1x: 170 x 94 dialog units
ABOUT_H=165
SETTINGS="$XDG_CONFIG_HOME/skyraid/settings.ini"
title_in() { at_least "$(check $FIELD picture "$1" 141 142 100)" 1.0; }
# The About box, opened from its menu; its shot at 1x is $WORK/about1.ppm.
open_about() {
    key alt+a
    sleep 0.3
    key Return
    ABOUT=$(find_window "$ABOUT_NAME") || exit 1
    wait_until "$LIMIT" "the About box taking the focus" has_focus "$ABOUT"
}
close_about() {
    key Escape
    wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"
}
# The About box at factor $1 is the one at 1x, scaled exactly.
about_at() {
    open_about
    wait_until "$LIMIT" "the About box at ${1}x" window_is $((ABOUT_W * $1))x$((ABOUT_H * $1)) "$ABOUT"
    scaled_exactly "$1" 0 0 $ABOUT_W $ABOUT_H "$ABOUT" || fail "the About box at ${1}x is not whole pixels"
    [ "$(check diff "$WORK/small.ppm" "$WORK/about1.ppm" 0 0 $ABOUT_W $ABOUT_H)" -eq 0 ] ||
        fail "the About box at ${1}x differs from 1x"
    close_about
}
# The main window at factor $1: whole pixels, the title, and the menu bar as at 1x.
main_at() {
    scaled_exactly "$1" 0 0 $W $H && title_in "$WORK/small.ppm" &&
        [ "$(check diff "$WORK/small.ppm" "$WORK/main1.ppm" 0 0 $W $BAR)" -eq 0 ]
}

note "--scale 1 wins over the screen's size: 600 x 470, the frame to compare with"
GAME_ARGS="--scale 1" start_game
wait_until "$LIMIT" "a 1x window" window_is ${W}x$H
wait_until "$LIMIT" "the title picture" title_shows
shot "$WORK/main1.ppm"
open_about
window_is ${ABOUT_W}x$ABOUT_H "$ABOUT" || fail "the About box is not ${ABOUT_W}x$ABOUT_H at 1x"
shot "$WORK/about1.ppm" "$ABOUT"
close_about
[ -e "$SETTINGS" ] && fail "settings written with nothing changed"

note "Ctrl+Plus: 2x, then 3x, and no further on a 2000 x 1600 screen; each kept in the settings"
key ctrl+plus
wait_until "$LIMIT" "a 2x window" window_is $((W * 2))x$((H * 2))
wait_until "$LIMIT" "the window at 2x, the 1x frame scaled" main_at 2
grep -qx "scale = 2" "$SETTINGS" || fail "scale = 2 not saved"
about_at 2
key ctrl+equal
wait_until "$LIMIT" "a 3x window" window_is $((W * 3))x$((H * 3))
wait_until "$LIMIT" "the window at 3x, the 1x frame scaled" main_at 3
about_at 3
grep -qx "scale = 3" "$SETTINGS" || fail "scale = 3 not saved"
# Ctrl+Minus after a Ctrl+Plus that went past the screen would leave 3x.
key ctrl+plus ctrl+minus
wait_until "$LIMIT" "back at 2x (did Ctrl+Plus go past the screen?)" window_is $((W * 2))x$((H * 2))

note "menus by mouse at 2x: a click on 游戏 opens it, a click on 开始 starts a game"
popup_open_2x() {
    scaled_exactly 2 0 0 $W $H && [ "$(check count "$WORK/small.ppm" cccccc 0 0 $BAR 250 40)" -gt 150 ]
}
playing_2x() { scaled_exactly 2 0 0 $W $H && at_least "$(check $FIELD picture "$WORK/small.ppm" 139 505 50)" 1.0; }
click 70 20
wait_until "$LIMIT" "the game menu opening" popup_open_2x
click 100 68
wait_until "$LIMIT" "a game starting" playing_2x

note "resized to 1301 x 1001: 2x, centred at (50, 30), black around it"
xdotool windowsize "$WID" 1301 1001
centred_2x() {
    scaled_exactly 2 50 30 $W $H &&
        [ "$(check count "$WORK/scaled.ppm" 000000 0 0 0 50 1001)" -eq $((50 * 1001)) ] &&
        [ "$(check count "$WORK/scaled.ppm" 000000 0 0 0 1301 30)" -eq $((1301 * 30)) ] &&
        [ "$(check diff "$WORK/small.ppm" "$WORK/main1.ppm" 0 0 $W $BAR)" -eq 0 ]
}
wait_until "$LIMIT" "the picture at 2x in the middle" centred_2x
note "a click at 2x in the resized window still finds the menu"
click $((50 + 70)) $((30 + 20))
popup_open_odd() { scaled_exactly 2 50 30 $W $H && [ "$(check count "$WORK/small.ppm" cccccc 0 0 $BAR 250 40)" -gt 150 ]; }
wait_until "$LIMIT" "the game menu opening" popup_open_odd
key Escape
key Escape
expect_exit 0

note "--scale fit: resized to 901 x 705, the picture fills 900 x 705 (1.5x)"
GAME_ARGS="--scale fit" start_game
xdotool windowsize "$WID" 901 705
fitted() {
    shot "$WORK/fit.ppm"
    [ "$(check count "$WORK/fit.ppm" ffffff 0 0 0 900 3)" -eq $((900 * 3)) ] &&
        [ "$(check count "$WORK/fit.ppm" 000000 0 900 0 1 705)" -eq 705 ]
}
wait_until "$LIMIT" "the picture fitted" fitted
grep -qx "scale = 2" "$SETTINGS" || fail "--scale fit changed the saved scale"
key Escape
expect_exit 0
echo "PASS"
