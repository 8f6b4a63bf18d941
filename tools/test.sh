#!/usr/bin/env bash
# Builds Skyraid and runs every test: unit, replay and window tests (under Xvfb), the
# package test; then the whole suite again with AddressSanitizer and UBSan, a seeded game
# under valgrind, and a minute of fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test

cmake --preset debug -DSKYRAID_WERROR=ON
cmake --build --preset debug
ctest --preset debug

cmake --preset asan -DSKYRAID_WERROR=ON
cmake --build --preset asan
ctest --preset asan

tools/memcheck.sh
tools/fuzz.sh 60
