#!/usr/bin/env bash
# Builds Skyraid for Windows (with its zip and installer), for the browser and for Linux
# with AddressSanitizer and UBSan, and runs every test once: unit, engine and replay
# tests, the window tests and the behaviour suite (the Linux program under Xvfb, the
# Windows one under Wine, the page in headless Chromium), the Wine and the web tests.
# Beside them, at a lower priority, a debug build for what the sanitizers cannot share
# (the package test and a seeded game under valgrind) and a minute of fuzzing.
#
#   tools/test.sh              everything
#   TEST_JOBS=N tools/test.sh  N tests at a time (default 4: most of them wait on a
#                              display, a browser or Wine rather than compute)
#
# Every stage runs, whatever became of the ones before it, so that one failure does not
# hide what the others would say. One line a stage at the end (passed or failed, and its
# time), the tests that failed, then "N passed, N failed"; the exit status is not 0 when
# any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${TEST_JOBS:-4}

# One file a stage, named by when it started: how it went and how long it took.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# stage NAME COMMAND...: runs the command and notes how it went.
stage() {
    local name=$1 start=$SECONDS result=passed
    shift
    echo "=== $name"
    "$@" || result=failed
    printf '%-16s %s (%d s)\n' "$name" "$result" $((SECONDS - start)) |
        tee "$results/$(printf '%06d' "$start")-$name" | sed 's/^/=== /'
}
# beside NICE NAME STAGE...: stages run one after another beside what follows, at nice level
# NICE; their output is shown by `joined NAME`, so that two logs do not interleave.
declare -A beside_pids
beside() {
    local level=$1 name=$2
    shift 2
    (
        renice -n "$level" "$BASHPID" >/dev/null
        "$@"
    ) >"$results/$name.log" 2>&1 &
    beside_pids[$name]=$!
}
joined() { wait "${beside_pids[$1]}"; cat "$results/$1.log"; }
# unnice NAME: what runs beside, from here on at the priority of the rest again (once the
# tests are done, a busy machine's other work would leave it a tenth of a processor). Only
# root may raise a priority, or sudo without a password; elsewhere it goes on as it was.
unnice() {
    local pids=("${beside_pids[$1]}") all=() pid
    while [ ${#pids[@]} -gt 0 ]; do
        all+=("${pids[@]}")
        mapfile -t pids < <(for pid in "${pids[@]}"; do pgrep -P "$pid"; done)
    done
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
    "${sudo[@]}" renice -n 0 -p "${all[@]}" >/dev/null 2>&1 || true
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
# The two cross builds side by side: each has steps that use one processor (configuring,
# linking, packing) where the other's compiler takes the second.
beside 0 windows stage windows-build windows_build
stage web-build web_build
joined windows
stage asan-build asan_build
# What does not need the tests' build runs while the tests mostly wait on displays,
# browsers and Wine, on the processor they leave.
later_stages() {
    stage debug-build debug_build
    stage memcheck tools/memcheck.sh
    stage fuzz tools/fuzz.sh 60
}
beside 10 later later_stages
stage tests ctest --preset asan -j "$jobs"
unnice later
joined later
# Alone: it installs the package on this machine.
stage package ctest --preset debug -L package

echo
cat "$results"/[0-9]*
passed=$(cat "$results"/[0-9]* | grep -c ' passed (')
failed=$(cat "$results"/[0-9]* | grep -c ' failed (')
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
