#!/usr/bin/env bash
# A data folder that cannot be written (a file stands where it should be): the game runs
# all the same, and says once on stderr that its high scores will not be kept.
. "$(dirname "$0")/lib.sh"
start_xvfb
echo "not a folder" >"$WORK/file"
start_game "$BUILD_DIR" XDG_DATA_HOME="$WORK/file"
wait_until "$LIMIT" "the title picture" title_shows
key Return
wait_until "$LIMIT" "a game starting" playing
key Escape
expect_exit 0
said=$(grep -c "high scores cannot be saved" "$GAME_LOG")
[ "$said" -eq 1 ] || fail "said $said times that the scores cannot be saved"
ls "$WORK"/state/skyraid/replays/*.replay >/dev/null 2>&1 || fail "the run was not recorded"
echo "PASS"
