#!/usr/bin/env bash
# Plays the real program under Xvfb and saves a screenshot of each screen into
# docs/screenshots/: the title, a game under way, the open game menu, the About box and
# the game-over screen (the car is left to the aliens until it comes), all at 1x; then
# the title with the menu open at 2x. In Chinese, or in English with
# SKYRAID_TEST_LANGUAGE=en (the files then end in -en: title-en.png...).
#   [SKYRAID_TEST_LANGUAGE=en] tools/take_screenshots.sh [BUILD_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=$(cd "${1:-$root/build/debug}" && pwd)
export SKYRAID="$BUILD_DIR/app/skyraid"
export SHOT_CHECK="$BUILD_DIR/tests/window/skyraid-shot-check"
out="$root/docs/screenshots"
mkdir -p "$out"
. "$root/tests/window/lib.sh"

suffix=
[ "$TEST_LANGUAGE" = en ] && suffix=-en
save() { convert "ppm:$1" "png:$out/$2$suffix.png" && echo "saved docs/screenshots/$2$suffix.png"; }
# The main window with whatever stands over it (the About box).
save_window_area() {
    screen_shot "$WORK/screen.ppm"
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    convert "ppm:$WORK/screen.ppm" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "png:$out/$1$suffix.png" &&
        echo "saved docs/screenshots/$1$suffix.png"
}

start_xvfb 1300x1000   # room for the window at 2x
GAME_ARGS="--scale 1" start_game
wait_until "$LIMIT" "the title picture" picture_shows 141 142 100 1.0
sleep 2
shot "$WORK/title.ppm"
save "$WORK/title.ppm" title

key Return
wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0
hold Right 0.3
xdotool keydown space
sleep 1.5
key s
sleep 1.2
shot "$WORK/playing.ppm"
xdotool keyup space
save "$WORK/playing.ppm" playing

key alt+g
sleep 0.5
shot "$WORK/menu.ppm"
save "$WORK/menu.ppm" menu
key Escape

key alt+a
sleep 0.3
key Return
find_window '. Skyraid$' >/dev/null || exit 1
sleep 0.5
save_window_area about
key Escape

wait_until 300 "the game-over screen" picture_shows 133 170 130 1.0
shot "$WORK/gameover.ppm"
save "$WORK/gameover.ppm" gameover
key Escape
expect_exit 0

GAME_ARGS="--scale 2" start_game
wait_until "$LIMIT" "the title picture at 2x" window_is 1200x940
sleep 2
key alt+g
sleep 0.5
shot "$WORK/title-2x.ppm"
save "$WORK/title-2x.ppm" title-2x
key Escape
key Escape
expect_exit 0
