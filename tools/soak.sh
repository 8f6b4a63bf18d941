#!/usr/bin/env bash
# Plays the game headless at full speed for a long time (default three hours of game
# time, 270,000 ticks) with scripted play: the played-game script over and over, so that
# games are won, lost and started again, and storms fall. Prints the summary, the time it
# took and the peak memory. Expects a build of skyraid-sim (default: the release build).
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-270000}
sim=${SIM:-build/release/tools/sim/skyraid-sim}
[ -x "$sim" ] || { echo "soak: no $sim (cmake --build --preset release --target skyraid-sim)" >&2; exit 2; }

script=$(mktemp)
trap 'rm -f "$script"' EXIT
# The played-game script lasts 3,000 ticks; repeat it, shifted, to cover the whole run.
awk -v ticks="$ticks" 'BEGIN { n = 0 }
  /^[0-9]/ { at[n] = $1; rest[n] = substr($0, length($1) + 1); n++ }
  END { for (base = 0; base < ticks; base += 3000)
          for (i = 0; i < n; i++) printf "%d%s\n", at[i] + base, rest[i] }
' tools/sim/scripts/played-game.txt > "$script"

/usr/bin/time -f "elapsed %e s, peak memory %M KiB" \
  "$sim" --seed "${SEED:-1}" --ticks "$ticks" --input "$script" --quiet
