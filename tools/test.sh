#!/usr/bin/env bash
# Builds Skyraid for Windows (with its zip and installer), for the browser and for Linux
# with AddressSanitizer and UBSan, and runs every test once, side by side: unit, engine
# and replay tests, the window tests and the behaviour suite (the Linux program under
# Xvfb, the Windows one under Wine, the page in headless Chromium), the Wine and the web
# tests. Then a debug build for what the sanitizers cannot share: the package test and a
# seeded game under valgrind; last a minute of fuzzing.
#
#   tools/test.sh              everything
#   TEST_JOBS=N tools/test.sh  N tests at a time (default 4: most of them wait on a
#                              display, a browser or Wine rather than compute)
#
# Every stage runs, whatever became of the ones before it, so that one failure does not
# hide what the others would say. One line a stage at the end (passed or failed, and its
# time), the tests that failed, then "N passed, N failed"; the exit status is not 0 when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${TEST_JOBS:-4}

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
# The Linux build every suite runs against; it checks the Windows and the web builds too.
asan_build() {
    cmake --preset asan -DSKYRAID_WERROR=ON -DSKYRAID_WINDOWS_BUILD="$PWD/build/windows" \
        -DSKYRAID_WEB_BUILD="$PWD/build/web" &&
        cmake --build --preset asan
}
# Only what the package test and valgrind use: the program, the simulator, the screenshot
# checker and the man page; packing does not build the rest first.
debug_build() {
    cmake --preset debug -DSKYRAID_WERROR=ON -DSKYRAID_BUILD_BENCH=OFF \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
        cmake --build --preset debug --target skyraid skyraid-sim skyraid-shot-check skyraid_man
}

rm -f build/{asan,debug}/Testing/Temporary/LastTestsFailed.log
# A behaviour script that fails leaves the screen as it was here.
export SKYRAID_FAILURE_SHOTS=$PWD/build/failure-shots
stage dependencies tools/install-deps.sh test
stage windows-build windows_build
stage web-build web_build
stage asan-build asan_build
stage tests ctest --preset asan -j "$jobs"
stage debug-build debug_build
stage package ctest --preset debug -L package
stage memcheck tools/memcheck.sh
stage fuzz tools/fuzz.sh 60

echo
printf '%s\n' "${summary[@]}"
# The tests that failed, at the very end, where a log cut to its tail keeps them: the last
# lines each printed, then the names.
failed_output() {
    awk -v name="$1" '
        $0 ~ "^[0-9]+/[0-9]+ Testing: " name "$" { on = 1; next }
        on && /^<end of output>/ { exit }
        on { lines[n++] = $0 }
        END { for (i = (n > 12 ? n - 12 : 0); i < n; i++) print "  " lines[i] }' "$2"
}
for build in asan debug; do
    failed_log=build/$build/Testing/Temporary/LastTestsFailed.log
    [ -s "$failed_log" ] || continue
    while IFS=: read -r _ name; do
        echo "--- $name ($build), its last lines:"
        failed_output "$name" build/$build/Testing/Temporary/LastTest.log
    done <"$failed_log"
done
for build in asan debug; do
    log=build/$build/Testing/Temporary/LastTestsFailed.log
    [ -s "$log" ] && sed "s/^/failed test ($build): /" "$log"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
