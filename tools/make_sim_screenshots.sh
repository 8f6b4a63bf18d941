#!/usr/bin/env bash
# Renders the screenshots the AppStream metainfo shows, with the headless simulator:
#   tools/make_sim_screenshots.sh [build dir, default build/debug]
# docs/screenshots/sim-title.png  the title screen, seed 1, tick 200
# docs/screenshots/sim-storm.png  a game with a meteor storm, seed 3, tick 345
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/debug}/tools/sim/skyraid-sim"
out=docs/screenshots
mkdir -p "$out"

"$sim" --seed 1 --ticks 200 --quiet --shot "200:$out/sim-title.png"

keys=$(mktemp)
trap 'rm -f "$keys"' EXIT
cat >"$keys" <<'KEYS'
5 E
7 -
20 F
100 RF
130 F
200 LF
260 F
300 RF
330 S
332 F
KEYS
"$sim" --seed 3 --ticks 345 --input "$keys" --quiet --shot "345:$out/sim-storm.png"
