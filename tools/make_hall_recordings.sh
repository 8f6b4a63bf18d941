#!/usr/bin/env bash
# Makes the hall's test recordings again (tests/hall/recordings/): one game played with
# real keys in each build, through the behaviour suite's backends (tests/hall/record_game.sh):
#   linux.replay     the Linux program (SDL) under Xvfb, from build/debug
#   windows.replay   the Windows program under Wine, from build/windows (a Wine prefix of
#                    its own, made as the test wine.prefix makes it)
#   web.replay       the page in headless Chromium, from build/web
#
#   tools/make_hall_recordings.sh [linux|windows|web ...]      (all three by default)
#
# Builds first: cmake --preset debug -DSKYRAID_BUILD_BENCH=OFF && cmake --build --preset
# debug --target skyraid skyraid-sim skyraid-shot-check skyraid-close-window
# skyraid-png-to-ppm; cmake --preset windows && cmake --build --preset windows; cmake
# --preset web && cmake --build --preset web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
debug=$root/build/debug
out=$root/tests/hall/recordings
work=$(mktemp -d /tmp/skyraid-hall-recordings.XXXXXX)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$out"

common=(SKYRAID_SIM="$debug/tools/sim/skyraid-sim" SHOT_CHECK="$debug/tests/window/skyraid-shot-check"
    CLOSE_WINDOW="$debug/tests/window/skyraid-close-window" SKYRAID_TEST_LANGUAGE=zh)
[ $# -gt 0 ] || set -- linux windows web
for build in "$@"; do
    case $build in
        linux) backend=(BACKEND=sdl SKYRAID="$debug/app/skyraid" BUILD_DIR="$debug") ;;
        windows)
            wine_env=(WINDOWS_BUILD="$root/build/windows" WINEPREFIX="$work/prefix" SOURCE_DIR="$root"
                VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)")
            [ -f "$work/prefix/system.reg" ] ||
                env "${common[@]}" "${wine_env[@]}" tests/wine/prefix.sh create
            backend=(BACKEND=wine "${wine_env[@]}")
            ;;
        web) backend=(BACKEND=web WEB_BUILD="$root/build/web" PYTHON=python3
                PNG_TO_PPM="$debug/tests/web/skyraid-png-to-ppm") ;;
        *) echo "usage: $0 [linux|windows|web ...]" >&2; exit 2 ;;
    esac
    # A game in which no alien was hit is played again.
    for try in 1 2 3; do
        env "${common[@]}" "${backend[@]}" tests/hall/record_game.sh "$out/$build.replay" && continue 2
        echo "-- $build: try $try failed" >&2
    done
    exit 1
done
