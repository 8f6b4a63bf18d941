#!/usr/bin/env bash
# Runs a seeded game with play and meteor storms under valgrind's memcheck: any memory
# error or leak fails it. Expects the debug build (tools/test.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-1500}

sim=build/debug/tools/sim/skyraid-sim
[ -x "$sim" ] || { echo "memcheck: build the debug preset first" >&2; exit 2; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  valgrind --tool=memcheck --error-exitcode=3 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  "$sim" --seed 7 --ticks "$ticks" --input tools/sim/scripts/played-game.txt --quiet
