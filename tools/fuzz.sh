#!/usr/bin/env bash
# Builds the game's fuzzer and the file readers' fuzzer (clang, libFuzzer, ASan + UBSan)
# and runs them.
#   tools/fuzz.sh [SECONDS]   default 60
# New inputs go to a scratch folder; the seed corpus in tests/fuzz/corpus is only read.
# A crash leaves its input in build/fuzz/artifacts/ and the exit status is not 0.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target skyraid_fuzzer skyraid_files_fuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build/fuzz/tests/fuzz/skyraid_fuzzer -max_total_time="$seconds" -max_len=4004 \
  -rss_limit_mb=4096 -timeout=60 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ "$work" tests/fuzz/corpus
# The readers of recordings and scores: a quarter of the time, at least ten seconds.
files_work=$(mktemp -d)
trap 'rm -rf "$work" "$files_work"' EXIT
build/fuzz/tests/fuzz/skyraid_files_fuzzer -max_total_time="$(( seconds / 4 > 10 ? seconds / 4 : 10 ))" \
  -max_len=8192 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ \
  "$files_work" tests/fuzz/files-corpus
