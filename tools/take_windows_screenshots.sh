#!/usr/bin/env bash
# Plays the Windows build under Wine and Xvfb, in a Wine prefix of its own, and saves a
# screenshot of each screen into docs/screenshots/windows-*.png: the title, a game
# under way, the open game menu, the About box and the game-over screen. In Chinese, or
# in English with SKYRAID_TEST_LANGUAGE=en (windows-*-en.png).
#   [SKYRAID_TEST_LANGUAGE=en] tools/take_windows_screenshots.sh [WINDOWS_BUILD_DIR] [LINUX_BUILD_DIR]
# The Linux build provides skyraid-shot-check, which tells when each screen shows.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export WINDOWS_BUILD=$(cd "${1:-$root/build/windows}" && pwd)
linux_build=$(cd "${2:-$root/build/debug}" && pwd)
export SHOT_CHECK="$linux_build/tests/window/skyraid-shot-check"
export SOURCE_DIR=$root VERSION= SKYRAID_SIM=
export WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/skyraid-wine.XXXXXX")
trap 'WINEPREFIX=$WINEPREFIX "$root/tests/wine/prefix.sh" remove' EXIT
"$root/tests/wine/prefix.sh" create >/dev/null || exit 1
out="$root/docs/screenshots"
mkdir -p "$out"
. "$root/tests/wine/lib.sh"
trap 'wine_cleanup; WINEPREFIX=$WINEPREFIX "$root/tests/wine/prefix.sh" remove' EXIT

# The window's menu bar and field, with whatever stands over them (menus, the About box).
suffix=
[ "$TEST_LANGUAGE" = en ] && suffix=-en
save() {
    screen_shot "$WORK/screen.ppm"
    convert "ppm:$WORK/screen.ppm" -crop "600x$((450 + BAR))+$ORIGIN_X+$ORIGIN_Y" +repage \
        "png:$out/windows-$1$suffix.png" && echo "saved docs/screenshots/windows-$1$suffix.png"
}

start_wine_display
run_wine "$WINDOWS_BUILD" wine app/skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
sleep 2
save title

key Return
wait_until "$LIMIT" "a game starting" playing
hold Right 0.3
xdotool keydown space
sleep 1.5
key s
sleep 1.2
xdotool keyup space
save playing

key alt+g
sleep 0.5
save menu
xdotool mousemove $((ORIGIN_X + 300)) $((ORIGIN_Y + BAR + 250)) click 1

key alt+a
sleep 0.3
key Return
find_window '. Skyraid$' >/dev/null || exit 1
sleep 0.5
save about
key Return

wait_until 300 "the game-over screen" picture_shows 133 170 130 1.0
save gameover
key Escape
expect_exit 0
