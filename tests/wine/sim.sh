#!/usr/bin/env bash
# One game, two systems: the Windows simulator under Wine dumps, byte for byte, what the
# Linux one dumps for the same seed and keys: long played games with storms, lost lives
# and new games, a storm, lost focus, an idle title screen. A frame of a crowded title is
# the same pixels from both.
. "$(dirname "$0")/lib.sh"
SIM_EXE="$WINDOWS_BUILD/tools/sim/skyraid-sim.exe"
need_file "$SIM_EXE"
cp "$SOURCE_DIR/tools/sim/scripts/played-game.txt" "$WORK/played.txt"
printf '1 E\n2 S\n3 -\n' >"$WORK/storm.txt"
printf '1 E\n2 S\n' >"$WORK/storm-held.txt"
printf '1 E\n2 S\n3 -\n5 focus-lost\n50 focus-gained\n' >"$WORK/focus.txt"
: >"$WORK/none.txt"

# Script, then the options.
cases=(
    "played.txt --seed 1 --ticks 3000"
    "played.txt --seed 2024 --ticks 3000"
    "storm.txt --ticks 800"
    "storm-held.txt --ticks 1500"
    "focus.txt --ticks 60"
    "none.txt --seed 7 --ticks 200"
    "none.txt --ticks 0"
)
start_wine_display
cd "$WORK"
for c in "${cases[@]}"; do
    set -- $c
    script=$1
    shift
    "$SKYRAID_SIM" --dump --input "$script" "$@" >linux.dump || fail "the Linux simulator failed on: $c"
    wine "$SIM_EXE" --dump --input "$script" "$@" >windows.dump 2>windows.err ||
        { cat windows.err; fail "the Windows simulator failed on: $c"; }
    cmp linux.dump windows.dump || fail "the dumps differ on: $c"
    note "$(wc -l <linux.dump) lines alike: $c"
done

# Every pixel but the title picture's, whose words are in the language each simulator
# finds (the Linux one the first it holds, the Windows one the system's).
"$SKYRAID_SIM" --input none.txt --seed 7 --ticks 3000 --shot 3000:linux.png --quiet >/dev/null ||
    fail "the Linux simulator could not save a frame"
wine "$SIM_EXE" --input none.txt --seed 7 --ticks 3000 --shot 3000:windows.png --quiet >/dev/null 2>windows.err ||
    { cat windows.err; fail "the Windows simulator could not save a frame"; }
for side in linux windows; do
    convert "$side.png" -fill black -draw "rectangle 142,100 457,324" "$side-outside.png" || fail "cannot read $side.png"
done
differ=$(compare -metric AE linux-outside.png windows-outside.png null: 2>&1)
[ "$differ" = 0 ] || fail "a crowded title's frame differs in $differ pixels between the simulators"
note "a crowded title's frame: the same pixels"
echo "PASS"
