#!/usr/bin/env bash
# Builds Skyraid and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh play
cmake --preset release -DSKYRAID_BUILD_TESTS=OFF -DSKYRAID_BUILD_BENCH=OFF
cmake --build --preset release --target skyraid skyraid_musics
# The game reads its music and effects from "musics" under its working directory.
cd build/release
exec ./app/skyraid "$@"
