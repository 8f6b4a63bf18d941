#!/usr/bin/env bash
# Measures, under Xvfb, how evenly the main window's frame timer ticks and how much CPU
# the program uses idling on the title screen: the real main window and game, run by
# skyraid-tick-meter for SECONDS (default 60) at 1x and 2x without sound, and once at 1x
# with the music synthesised into a file (SDL's disk audio driver). First it times one
# present (the whole picture scaled and put on the screen) at 1x, 2x and 3x: there is no
# GPU under Xvfb, so this is SDL's software renderer.
#   tools/measure_timing.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
seconds=${1:-60}
build=$(cd "${2:-$(dirname "$0")/../build/debug}" && pwd)
meter="$build/tests/window/skyraid-tick-meter"
[ -x "$meter" ] || { echo "build $meter first" >&2; exit 1; }

work=$(mktemp -d)
: >"$work/display"
# Room for the window at 3x (1800 x 1410).
Xvfb -displayfd 3 -screen 0 2000x1600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_CONFIG_HOME="$work/config"   # the developer's settings stay out of it

cd "$build"
echo "== one present, 500 times over (SDL_AUDIODRIVER=dummy)"
for scale in 1 2 3; do
    SDL_AUDIODRIVER=dummy "$meter" --scale "$scale" --presents 500 2>/dev/null
done
for scale in 1 2; do
    echo "== idle title screen at ${scale}x, no sound (SDL_AUDIODRIVER=dummy), $seconds s"
    SDL_AUDIODRIVER=dummy "$meter" "$seconds" --scale "$scale" 2>/dev/null
done
echo "== music synthesised (SDL_AUDIODRIVER=disk), 1x, $seconds s"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$meter" "$seconds" 2>/dev/null
