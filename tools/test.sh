#!/usr/bin/env bash
# Builds Skyraid and runs every test: unit, replay and window tests (under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
cmake --preset debug -DSKYRAID_WERROR=ON
cmake --build --preset debug
ctest --preset debug
