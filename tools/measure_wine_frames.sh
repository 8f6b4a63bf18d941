#!/usr/bin/env bash
# Measures what a frame costs the Windows build under Wine against the number of sprites:
#   tick     the whole frame tick (update pass and drawing, bench/tick_runner.cpp) of the
#            benchmarks' crowded title at about 100, 500 and 1,000 sprites, the median of
#            TICKS, built for Windows in build/windows-bench and run under Wine
#   window   the processor time the real program takes a frame on the title, crowded by
#            --idle (0 s, 5 and 20 minutes: a few, about 300 and 1,300 sprites), showing
#            it in its window on Xvfb at 1x: SECONDS of it over the frames they hold at 25
#            a second (a frame slower than its 40 ms would drop ticks, and the figure be
#            low; the tick figures say whether it fits)
#   tools/measure_wine_frames.sh [TICKS [SECONDS]]     (defaults 300 and 10)
# The program is build/windows's (cmake --build --preset windows). Figures only: the
# status is 0 whatever they are, unless something could not be measured.
set -euo pipefail
ticks=${1:-300}
seconds=${2:-10}
cd "$(dirname "$0")/.."
root=$PWD
exe=$root/build/windows/app/skyraid.exe
[ -f "$exe" ] || { echo "no $exe: cmake --build --preset windows" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
      [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

echo "== building the tick runner for Windows (build/windows-bench)"
[ -f build/windows-bench/CMakeCache.txt ] ||
    cmake --preset windows -B build/windows-bench -DSKYRAID_BUILD_BENCH=ON >/dev/null
cmake --build build/windows-bench --target skyraid_tick_runner -j 2 >/dev/null
wineboot -i >/dev/null 2>&1

echo "== the frame tick under Wine, median of $ticks"
for sprites in 100 500 1000; do
    wine build/windows-bench/bench/skyraid_tick_runner.exe "$sprites" "$ticks" 2>/dev/null | grep '^title'
done

echo "== the program on a crowded title, in its window at 1x: processor time a frame over $seconds s"
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
hz=$(getconf CLK_TCK)
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# The program's process, found by this script's prefix.
program() {
    local pid
    for pid in $(pgrep -f 'skyraid\.exe'); do
        grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$pid/environ" 2>/dev/null && echo "$pid" && return
    done
}
for idle in 0 300 1200; do
    (cd "$work" && exec wine "$exe" --scale 1 --idle "$idle" >"$work/program.log" 2>&1) &
    game=$!
    for _ in $(seq 600); do xdotool search --onlyvisible --name '^Skyraid$' >/dev/null 2>&1 && break; sleep 0.5; done
    sleep 3
    pid=$(program)
    [ -n "$pid" ] || { cat "$work/program.log"; echo "the program is not running" >&2; exit 1; }
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v idle="$idle" \
        'BEGIN { printf "--idle %4d: %.2f ms a frame\n", idle, t / hz * 1000 / (s * 25) }'
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null || true
    game=
    wineserver -k 2>/dev/null || true
done
