#!/usr/bin/env bash
# Measures, under Xvfb, how evenly the main window's frame timer ticks and how much CPU
# the program uses idling on the title screen: the real main window and game, run by
# skyraid-tick-meter for SECONDS (default 60), once without sound and once with the
# music synthesised into a file (SDL's disk audio driver).
#   tools/measure_timing.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
seconds=${1:-60}
build=$(cd "${2:-$(dirname "$0")/../build/debug}" && pwd)
meter="$build/tests/window/skyraid-tick-meter"
[ -x "$meter" ] || { echo "build $meter first" >&2; exit 1; }

work=$(mktemp -d)
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

cd "$build"
echo "== no sound (SDL_AUDIODRIVER=dummy), $seconds s"
SDL_AUDIODRIVER=dummy "$meter" "$seconds" 2>/dev/null
echo "== music synthesised (SDL_AUDIODRIVER=disk), $seconds s"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$meter" "$seconds" 2>/dev/null
