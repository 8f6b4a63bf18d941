#!/usr/bin/env bash
# Builds Skyraid for Linux, for Windows (with its zip and installer) and for the browser,
# and runs every test: unit, replay and window tests (under Xvfb), the package test, the
# Windows release under Wine, the web page in headless Chromium; then the whole suite
# again with AddressSanitizer and UBSan, a seeded game under valgrind, and a minute of
# fuzzing.
#
# Every stage runs, whatever became of the ones before it, so that one failure does not
# hide what the others would say. One line a stage at the end (passed or failed, and its
# time), then "N passed, N failed"; the exit status is not 0 when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

summary=()
passed=0
failed=0

# stage NAME COMMAND...: runs the command, notes how it went and how long it took.
stage() {
    local name=$1 start=$SECONDS result
    shift
    echo "=== $name"
    if "$@"; then
        result=passed
        passed=$((passed + 1))
    else
        result=failed
        failed=$((failed + 1))
    fi
    local line
    line=$(printf '%-16s %s (%d s)' "$name" "$result" $((SECONDS - start)))
    echo "=== $line"
    summary+=("$line")
}

windows_build() {
    cmake --preset windows -DSKYRAID_WERROR=ON &&
        cmake --build --preset windows &&
        (cd build/windows && cpack)
}
web_build() {
    cmake --preset web -DSKYRAID_WERROR=ON && cmake --build --preset web
}
debug_build() {
    cmake --preset debug -DSKYRAID_WERROR=ON -DSKYRAID_WINDOWS_BUILD="$PWD/build/windows" \
        -DSKYRAID_WEB_BUILD="$PWD/build/web" &&
        cmake --build --preset debug
}
asan_build() {
    cmake --preset asan -DSKYRAID_WERROR=ON && cmake --build --preset asan
}

stage dependencies tools/install-deps.sh test
stage windows-build windows_build
stage web-build web_build
stage debug-build debug_build
stage debug-tests ctest --preset debug
stage asan-build asan_build
stage asan-tests ctest --preset asan
stage memcheck tools/memcheck.sh
stage fuzz tools/fuzz.sh 60

echo
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
