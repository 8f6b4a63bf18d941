#!/usr/bin/env bash
# Builds Skyraid for Linux and for Windows (with its zip and installer) and runs every
# test: unit, replay and window tests (under Xvfb), the package test, the Windows release
# under Wine; then the whole suite again with AddressSanitizer and UBSan, a seeded game
# under valgrind, and a minute of fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test

cmake --preset windows -DSKYRAID_WERROR=ON
cmake --build --preset windows
(cd build/windows && cpack)

cmake --preset debug -DSKYRAID_WERROR=ON -DSKYRAID_WINDOWS_BUILD="$PWD/build/windows"
cmake --build --preset debug
ctest --preset debug

cmake --preset asan -DSKYRAID_WERROR=ON
cmake --build --preset asan
ctest --preset asan

tools/memcheck.sh
tools/fuzz.sh 60
