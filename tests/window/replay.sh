#!/usr/bin/env bash
# Recordings and the table of high scores, from the build's fixture of recorded games
# (tests/fixtures): the best score shows on the title screen and beside the HUD; the
# table lists it, every column, and its 观看, reached by Tab, plays the recording in a
# window of its own that names the game, away from the game's, its process collected
# when it closes. A run with keys at irregular moments, a storm and a trip to the About
# box (a focus change) replays headless to the same end, checksum and all; a run killed
# still replays up to where it was written. A recording plays in a window four times as
# fast while Space is held, then from its game 2, and each time the window says it has
# ended.
. "$(dirname "$0")/lib.sh"
SIM="${SKYRAID_SIM:-$BUILD_DIR/tools/sim/skyraid-sim}"
start_xvfb
seed_fixture
read -r BEST _ LENGTH WATCHED < <(fixture_best)
WATCHED="$RECORDINGS/$WATCHED"

# The run's own recording: the newest (the fixture's are dated 2001).
newest_recording() { ls -1 "$RECORDINGS"/*.replay 2>/dev/null | sort | tail -n1; }
best_shows() {
    shot "$WORK/best.ppm"
    text_shows "$WORK/best.ppm" "Best $1" ffffff 500 $((BAR + $2 - 4)) 100 24
}
menu_dropped() {
    shot "$WORK/menu.ppm"
    [ "$(check count "$WORK/menu.ppm" cccccc 0 0 $BAR 250 40)" -gt 150 ]
}

note "the fixture's best, $BEST, on the title screen and in the table"
start_game
wait_until "$LIMIT" "Best $BEST on the title screen" best_shows "$BEST" 10
RUN=$(newest_recording)
case $RUN in */2001-*|'') fail "no recording begun in $RECORDINGS" ;; esac
key alt+g
wait_until "$LIMIT" "the game menu opening" menu_dropped
key Down Return
TABLE=
find_table() { named_window_shown "$(text_of HIGH_SCORES_CAPTION)" && TABLE=$FOUND_WINDOW; }
wait_until "$LIMIT" "the table of high scores" find_table
wait_until "$LIMIT" "the table taking the focus" has_focus "$TABLE"
shot "$WORK/table.ppm" "$TABLE"
text_shows "$WORK/table.ppm" "$BEST" 000000 60 30 90 30 || fail "the table does not show $BEST"
text_shows "$WORK/table.ppm" "$LENGTH" 000000 240 30 110 30 || fail "the table does not show the length $LENGTH"

note "Tab takes the focus from $(text_of CLOSE) to its $(text_of WATCH) button; Enter opens the recording in a window of its own"
key Tab Return
VIEWER=$(find_window '^Skyraid .') || exit 1
window_title "$VIEWER" | grep -qF "$(printf "$(text_of VIEWER_SCORE)" "$BEST")" ||
    fail "the viewer's title does not name the game: $(window_title "$VIEWER")"
eval "$(xdotool getwindowgeometry --shell "$WID" | sed 's/^/MAIN_/')"
eval "$(xdotool getwindowgeometry --shell "$VIEWER" | sed 's/^/VIEWER_/')"
[ "$MAIN_X,$MAIN_Y" != "$VIEWER_X,$VIEWER_Y" ] || fail "the viewer stands where the game does"
VIEWER_PID=$(xdotool getwindowpid "$VIEWER")
"$CLOSE_WINDOW" "$VIEWER"
viewer_collected() { ! ps -o stat= -p "$VIEWER_PID" >/dev/null 2>&1; }
wait_until "$LIMIT" "the ended viewer collected, no zombie left" viewer_collected
xdotool windowfocus "$TABLE"
wait_until "$LIMIT" "the table getting the focus back" has_focus "$TABLE"
key Escape  # the focus is on 观看 now, which Enter would press again
wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"

note "a game with irregular keys, a storm and the About box; the best beside the HUD"
key Return
wait_until "$LIMIT" "a game starting" playing
wait_until "$LIMIT" "Best $BEST beside the HUD" best_shows "$BEST" 70
hold Right 0.3
sleep 0.37
hold Left 0.21
xdotool keydown space
sleep 1.3
key s
sleep 0.7
xdotool keyup space
key alt+a
sleep 0.3
key Return
ABOUT=$(find_window '. Skyraid$') || exit 1
sleep 0.8
key Return
wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"
hold Left 0.4
key Escape
expect_exit 0
"$SIM" --replay "$RUN" --verify --quiet >"$WORK/verify.out" 2>&1 || {
    cat "$WORK/verify.out"
    fail "the run's recording does not verify"
}
grep -q "focus-lost" "$RUN" || fail "the trip to the About box is not recorded"
grep -q "^storm " "$RUN" || fail "the storm is not recorded"

note "a run killed in a game: its recording replays up to where it was written"
start_game
KILLED=$(newest_recording)
[ "$KILLED" != "$RUN" ] || fail "the killed run has no recording of its own"
key Return
wait_until "$LIMIT" "a game starting" playing
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=
"$SIM" --replay "$KILLED" --quiet >"$WORK/crash.out" 2>&1 || fail "the killed run's recording does not replay"
grep -q "without its end line" "$WORK/crash.out" || fail "the replay does not say the recording stops short"
grep -q "line [0-9]*: " "$WORK/crash.out" && { cat "$WORK/crash.out"; fail "the replay does not match"; }
"$SIM" --replay "$KILLED" --verify --quiet >/dev/null 2>&1 && fail "a recording without its end verifies"

note "a recording in the window: Space plays it four times as fast to its verified end"
GAME_WINDOW='^Skyraid .' GAME_ARGS="--replay $WATCHED" start_game
TICKS=$(sed -n 's/^end ticks \([0-9]*\) .*/\1/p' "$WATCHED")
xdotool keydown space
started=$SECONDS
wait_until $((TICKS / 25 + LIMIT)) "the replay's end" grep -q "verified" "$GAME_LOG"
xdotool keyup space
# At normal speed it takes TICKS / 25 seconds, and no stall makes it shorter; four times
# as fast it takes a quarter of that, which leaves room for a busy machine.
[ $((SECONDS - started)) -lt $((TICKS / 25)) ] ||
    fail "the replay took $((SECONDS - started)) s with Space held, as long as at normal speed ($((TICKS / 25)) s)"
end_banner() { [ "$(check $FIELD count "$WORK/end.ppm" ffffff 0 150 10 300 80)" -gt 500 ]; }
shot "$WORK/end.ppm"
end_banner || fail "no banner at the end of the replay"
key Escape
expect_exit 0

note "from its game 2: game 1 plays unseen, at once; the end says so in the window"
GAME1_TICKS=$(sed -n 's/^over 1 score [0-9]* ticks \([0-9]*\) .*/\1/p' "$WATCHED")
GAME_WINDOW='^Skyraid .' GAME_ARGS="--replay $WATCHED --game 2" start_game
window_title "$WID" | grep -qF "$(printf "$(text_of VIEWER_GAME)" 2)" ||
    fail "the viewer's title does not name game 2: $(window_title "$WID")"
wait_until $(((TICKS - GAME1_TICKS) / 25 + LIMIT)) "the replay's end" grep -q "verified" "$GAME_LOG"
banner_shown() { shot "$WORK/end.ppm" && end_banner; }
wait_until "$LIMIT" "the banner at the end of the replay" banner_shown
key Escape
expect_exit 0
echo "PASS"
