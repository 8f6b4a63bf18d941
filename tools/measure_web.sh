#!/usr/bin/env bash
# Measures the browser build against its budgets, in headless Chromium (tests/web/driver.py):
#   download     every file the page fetches, the music that the first key starts
#                included, each gzip-compressed: at most 1 MB in all
#   first frame  performance.now() when the page's first frame is on the canvas
#                (skyraidTest.readyAt: milliseconds after the navigation began), the
#                median of 5 loads: at most 1 s; then 5 more with two busy processes
#                beside the browser (stress-ng --cpu 2, when it is there), as on a
#                machine doing other work
#   idle CPU     the processor time the tab (Chromium's renderer and GPU processes) takes
#                on the idle title screen, against the desktop program's on the same
#                screen under Xvfb (both silent: no key starts the page's music, the
#                desktop program is muted): at most 2x. Each side is left WARM seconds
#                first (the browser compiles the program's busiest code again, optimised,
#                in its first half-minute or so), then timed over three windows of SECONDS;
#                the median window counts.
#   tick         the whole frame tick at 3,000 sprites (bench/tick_runner.cpp, median
#                of 300; each side run three times in turn, the median run counts), built
#                with emscripten and run under node, against native: at most 2x. Native times the thread's processor time, node the wall clock
#                (node measures no other), so node's figure is if anything too high.
#   tools/measure_web.sh [SECONDS [WARM]]     (defaults 10 and 40)
# It needs build/web (cmake --preset web && cmake --build --preset web) and builds what
# else it needs: the desktop program and the runner in build/release, the runner for
# node in build/web-bench. Figures only: the status is 0 whatever they are, unless
# something could not be measured.
set -euo pipefail
seconds=${1:-10}
warm=${2:-40}
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build/web
[ -f "$web/index.html" ] || { echo "no $web/index.html: cmake --preset web && cmake --build --preset web" >&2; exit 1; }

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

echo "== building what is missing (release: skyraid, skyraid_tick_runner; web-bench: the runner for node)"
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target skyraid skyraid_tick_runner >/dev/null
[ -f build/web-bench/CMakeCache.txt ] ||
    cmake --preset web -B build/web-bench -DSKYRAID_BUILD_BENCH=ON >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/web-bench --target skyraid_tick_runner -j 2 >/dev/null

# The processor time of the processes $@ so far, in clock ticks (utime + stime).
cpu_ticks() {
    local total=0 pid
    for pid in "$@"; do
        [ -r "/proc/$pid/stat" ] || continue
        total=$((total + $(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')))
    done
    echo "$total"
}
hz=$(getconf CLK_TCK)

echo "== the desktop program on the idle title screen under Xvfb, muted: $warm s, then 3 x $seconds s"
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
mkdir -p "$work/config/skyraid"
echo "mute = 1" >"$work/config/skyraid/settings.ini"
(cd build/release && exec env DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy \
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
    app/skyraid --scale 1) >/dev/null 2>&1 &
desktop=$!
pids+=("$desktop")
sleep "$warm"
windows=()
for _ in 1 2 3; do
    before=$(cpu_ticks "$desktop")
    sleep "$seconds"
    windows+=("$(awk -v t=$(($(cpu_ticks "$desktop") - before)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.1f", 100 * t / hz / s }')")
done
desktop_cpu=$(printf '%s\n' "${windows[@]}" | sort -n | sed -n 2p)
echo "desktop: ${desktop_cpu}% of one core (windows: ${windows[*]})"
kill "$desktop"

echo "== the tick at 3,000 sprites: native, then under node, three times in turn"
for _ in 1 2 3; do
    build/release/bench/skyraid_tick_runner 3000 300 | tee -a "$work/native.txt"
    node --no-experimental-fetch build/web-bench/bench/skyraid_tick_runner.js 3000 300 | tee -a "$work/node.txt"
done

echo "== the page in headless Chromium"
python3 - "$web" "$seconds" "$desktop_cpu" "$work" "$warm" <<'EOF'
import gzip, os, shutil, statistics, subprocess, sys, time, urllib.parse
sys.path.insert(0, os.path.join(os.getcwd(), "tests", "web"))
from driver import ENTER, Page, wait_until

web, seconds, desktop_cpu, work, warm = (sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4],
                                        float(sys.argv[5]))
hz = os.sysconf("SC_CLK_TCK")

def children():
    """pid -> (parent, command line) of every process."""
    table = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                table[int(pid)] = (parent, f.read().replace(b"\0", b" ").decode(errors="replace"))
        except OSError:
            pass
    return table

def descendants(root):
    table, found, todo = children(), {}, [root]
    while todo:
        pid = todo.pop()
        for child, (parent, line) in table.items():
            if parent == pid and child not in found:
                found[child] = line
                todo.append(child)
    return found

def cpu(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total

def ready(page):
    return page.hook("skyraidTest.ready")

with Page(web) as page:
    # First frames: five loads, each timed by the page from its navigation; five more
    # with the machine busy.
    def first_frames(tag):
        times = []
        for i in range(5):
            page.open(f"{page.url}?test-load={tag}{i}")
            wait_until("the first frame", lambda: ready(page), 60)
            times.append(page.hook("skyraidTest.readyAt"))
        return times
    firsts = first_frames("quiet")
    first = statistics.median(firsts)
    busy_firsts = []
    if shutil.which("stress-ng"):
        hogs = subprocess.Popen(["stress-ng", "--cpu", "2", "--timeout", "300"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(2)
            busy_firsts = first_frames("busy")
        finally:
            hogs.terminate()
            hogs.wait()

    # Idle CPU on the title screen, before any key (no music): the median of three windows
    # (by the tab's figure) after the warm-up.
    time.sleep(warm)
    everything = descendants(page.browser._driver.pid)
    renderer = [pid for pid, line in everything.items() if "--type=renderer" in line]
    gpu = [pid for pid, line in everything.items() if "--type=gpu-process" in line]
    windows = []
    for _ in range(3):
        before = [cpu(renderer), cpu(gpu), cpu(everything)]
        time.sleep(seconds)
        windows.append([100 * (cpu(pids) - start) / hz / seconds
                        for pids, start in zip((renderer, gpu, everything), before)])
    windows.sort(key=lambda w: w[0] + w[1])
    renderer_cpu, gpu_cpu, all_cpu = windows[1]
    tab_cpu = renderer_cpu + gpu_cpu
    tab_windows = ", ".join(f"{w[0] + w[1]:.1f}" for w in windows)

    # What the page downloads: everything fetched through a game started with a key.
    page.keys(ENTER)
    time.sleep(3)
    urls = page.script("return [location.href].concat(performance.getEntriesByType('resource').map(e => e.name))")
    files = sorted({urllib.parse.urlparse(u).path.lstrip("/") or "index.html" for u in urls
                    if urllib.parse.urlparse(u).hostname == "127.0.0.1"})
    rows, total = [], 0
    for name in files:
        path = os.path.join(web, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        rows.append((name, len(data), packed))

print("download (gzip -9):")
for name, size, packed in rows:
    print(f"  {name:32} {size:>10,} bytes  {packed:>10,} gzipped")
print(f"  {'in all':32} {sum(r[1] for r in rows):>10,} bytes  {total:>10,} gzipped"
      f"  (budget 1,048,576: {'within' if total <= 1 << 20 else 'OVER'})")
print(f"first frame: median {first:.0f} ms of 5 loads ({', '.join(f'{x:.0f}' for x in firsts)})"
      f"  (budget 1000: {'within' if first <= 1000 else 'OVER'})")
if busy_firsts:
    busy = statistics.median(busy_firsts)
    print(f"first frame, two busy processes beside it: median {busy:.0f} ms of 5 loads "
          f"({', '.join(f'{x:.0f}' for x in busy_firsts)})  (budget 1000: {'within' if busy <= 1000 else 'OVER'})")
else:
    print("first frame, busy: not measured (stress-ng is missing)")
ratio = tab_cpu / desktop_cpu if desktop_cpu > 0 else float("inf")
print(f"idle CPU: the tab {tab_cpu:.1f}% of one core (renderer {renderer_cpu:.1f}%, GPU process "
      f"{gpu_cpu:.1f}%), all of Chromium "
      f"{all_cpu:.1f}%, the desktop program {desktop_cpu:.1f}%: {ratio:.2f}x (the tab's windows: {tab_windows})"
      f"  (budget 2x: {'within' if ratio <= 2 else 'OVER'})")
EOF

echo "== the tick at 3,000 sprites, node against native: the median of each side's three runs"
awk '
    function median3(a, b, c) { return a + b + c - (a < b ? (a < c ? a : c) : (b < c ? b : c)) \
                                                - (a > b ? (a > c ? a : c) : (b > c ? b : c)) }
    { ms = $0; sub(/.*median /, "", ms); sub(/ ms.*/, "", ms) }
    FNR == 1 { side++ }
    { runs[side, $1, ++count[side, $1]] = ms; states[$1] = 1 }
    END {
        for (state in states) {
            native = median3(runs[1, state, 1], runs[1, state, 2], runs[1, state, 3])
            node = median3(runs[2, state, 1], runs[2, state, 2], runs[2, state, 3])
            printf "%s: native %.2f ms, node %.2f ms: %.2fx  (budget 2x: %s)\n",
                   state, native, node, node / native, node / native <= 2 ? "within" : "OVER"
        }
    }' "$work/native.txt" "$work/node.txt"
