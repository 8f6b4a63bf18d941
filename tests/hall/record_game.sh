#!/usr/bin/env bash
# One game played with real keys in one of the behaviour suite's backends (BACKEND, with
# what tests/behaviour/lib.sh needs for it), to its game over, and the run's recording
# copied to file $1: how tests/hall/recordings/*.replay are made
# (tools/make_hall_recordings.sh). The car drives both ways and fires; the run counts only
# when an alien was hit (a score above 0), so that the recording shows all of that.
. "$(dirname "$0")/../behaviour/lib.sh"
out=${1:?usage: record_game.sh FILE}

open_display
launch
find_game_window
start_from_title
note "→ and ← held with Space: the car drives and fires"
for way in Right Left; do
    key_down $way
    hold space 0.8
    key_up $way
done
play_until_over
key Escape
expect_exit 0
recordings_verify
recordings=("$(recordings_dir)"/*.replay)
[ "${#recordings[@]}" -eq 1 ] || fail "recordings ${recordings[*]}, wanted one"
grep -q '^over 1 score [1-9]' "${recordings[0]}" || fail "no alien hit: $(grep '^over ' "${recordings[0]}")"
for way in R L; do
    grep -Eq "^f [0-9]+ [^ ]*$way" "${recordings[0]}" || fail "the car did not drive both ways"
done
cp "${recordings[0]}" "$out"
note "$out: $(grep -c '^f ' "$out") lines of keys, $(grep '^over ' "$out" | tr '\n' ' ')"
echo "PASS"
