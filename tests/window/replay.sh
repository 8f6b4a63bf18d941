#!/usr/bin/env bash
# Every run is recorded and the best games are kept. Two runs of the real program: the
# first plays a game with keys at irregular moments, a storm and a trip to the About box
# (a focus change) to its game over, starts a second game and is closed; its recording
# must replay headless to the same end, checksum and all. The second run shows the best
# score on the title screen, lists it in the table (every column, its 观看 button reached
# by Tab), plays to a game over and is killed in its next game: its recording replays up
# to that game over. Last, the first recording plays in a window titled with what it
# shows, four times as fast while Space is held, then from its game 2, and each time
# the window says it has ended.
. "$(dirname "$0")/lib.sh"
SIM="${SKYRAID_SIM:-$BUILD_DIR/tools/sim/skyraid-sim}"
REPLAYS="$WORK/state/skyraid/replays"
SCORES="$WORK/data/skyraid/scores"
start_xvfb

newest_recording() { ls -1 "$REPLAYS"/*.replay 2>/dev/null | sort | tail -n1; }
game_over_recorded() { grep -q "^over $2 " "$1"; }
# Fire in bursts of uneven length until the recording shows game $2 over.
play_until_over() {
    local file=$1 game=$2 burst=3
    local deadline=$((SECONDS + 300))
    until game_over_recorded "$file" "$game"; do
        [ $SECONDS -ge $deadline ] && fail "game $game not over within 300s"
        hold space "0.$burst"
        sleep "0.$(((burst * 7) % 10))"
        burst=$(((burst * 3 + 1) % 9 + 1))
    done
}
# A new game from the title or the game-over screen.
new_game() {
    key space
    sleep 0.3
    key Return
    wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0
}
best_shows() {
    shot "$WORK/best.ppm"
    text_shows "$WORK/best.ppm" "Best $1" ffffff 500 $((BAR + $2 - 4)) 100 24
}

note "first run: a game with irregular keys, a storm and the About box, to its game over"
start_game
wait_until "$LIMIT" "the title picture" picture_shows 141 142 100 1.0
FIRST=$(newest_recording)
[ -n "$FIRST" ] || fail "no recording begun in $REPLAYS"
key Return
wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0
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
play_until_over "$FIRST" 1
SCORE=$(sed -n 's/^over 1 score \([0-9]*\) .*/\1/p' "$FIRST")
note "game 1 scored $SCORE; a second game, then Esc"
new_game
if [ "$SCORE" -gt 0 ]; then
    wait_until "$LIMIT" "Best $SCORE beside the HUD" best_shows "$SCORE" 70
fi
hold Left 0.4
key Escape
expect_exit 0
grep -q '^end ' "$FIRST" || fail "the recording has no end line"
"$SIM" --replay "$FIRST" --verify --quiet >"$WORK/verify.out" 2>&1 || {
    cat "$WORK/verify.out"
    fail "the first run's recording does not verify"
}
grep -q "focus-lost" "$FIRST" || fail "the trip to the About box is not recorded"
grep -q "^storm " "$FIRST" || fail "the storm is not recorded"

note "second run: the best score on the title screen and in the table"
start_game
if [ "$SCORE" -gt 0 ]; then
    wait_until "$LIMIT" "Best $SCORE on the title screen" best_shows "$SCORE" 10
    grep -q "^$SCORE .* $(basename "$FIRST")\$" "$SCORES" || fail "the table does not hold game 1"
    key alt+g
    sleep 0.3
    key Down Return
    TABLE=
    find_table() {
        for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" = "$(text_of HIGH_SCORES_CAPTION)" ] && TABLE=$w && return 0
        done
        return 1
    }
    wait_until "$LIMIT" "the table of high scores" find_table
    shot "$WORK/table.ppm" "$TABLE"
    text_shows "$WORK/table.ppm" "$SCORE" 000000 60 30 90 30 || fail "the table does not show $SCORE"
    LENGTH=$(awk -v s="$SCORE" '$1 == s { print $3; exit }' "$SCORES")
    text_shows "$WORK/table.ppm" "$LENGTH" 000000 240 30 110 30 || fail "the table does not show the length $LENGTH"
    wait_until "$LIMIT" "the table taking the focus" has_focus "$TABLE"
    note "Tab takes the focus from $(text_of CLOSE) to its $(text_of WATCH) button; Enter opens the recording in a window of its own"
    key Tab Return
    VIEWER=$(find_window '^Skyraid .') || exit 1
    window_title "$VIEWER" | grep -qF "$(printf "$(text_of VIEWER_SCORE)" "$SCORE")" || fail "the viewer's title does not name the game: $(window_title "$VIEWER")"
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
fi
SECOND=$(newest_recording)
[ "$SECOND" != "$FIRST" ] || fail "the second run has no recording of its own"
key Return
wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0
play_until_over "$SECOND" 1
new_game
sleep 1
note "killed in its second game"
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=
"$SIM" --replay "$SECOND" --quiet >"$WORK/crash.out" 2>&1 || fail "the killed run's recording does not replay"
grep -q "without its end line" "$WORK/crash.out" || fail "the replay does not say the recording stops short"
grep -q "line [0-9]*: " "$WORK/crash.out" && { cat "$WORK/crash.out"; fail "the replay does not match"; }
"$SIM" --replay "$SECOND" --verify --quiet >/dev/null 2>&1 && fail "a recording without its end verifies"

note "the first recording in the window: Space plays it four times as fast to its verified end"
GAME_WINDOW='^Skyraid .' GAME_ARGS="--replay $FIRST" start_game
TICKS=$(sed -n 's/^end ticks \([0-9]*\) .*/\1/p' "$FIRST")
xdotool keydown space
started=$SECONDS
wait_until $((TICKS / 25 + LIMIT)) "the replay's end" grep -q "verified" "$GAME_LOG"
xdotool keyup space
# At normal speed it takes TICKS / 25 seconds, and no stall makes it shorter; four times
# as fast it takes a quarter of that, which leaves room for a busy machine.
[ $((SECONDS - started)) -lt $((TICKS / 25)) ] ||
    fail "the replay took $((SECONDS - started)) s with Space held, as long as at normal speed ($((TICKS / 25)) s)"
end_banner() { [ "$(check $FIELD count "$WORK/end.ppm" ffffff 0 150 150 300 150)" -gt 500 ]; }
shot "$WORK/end.ppm"
end_banner || fail "no banner at the end of the replay"
key Escape
expect_exit 0

note "from its game 2: game 1 plays unseen, at once; the end says so in the window"
GAME1_TICKS=$(sed -n 's/^over 1 score [0-9]* ticks \([0-9]*\) .*/\1/p' "$FIRST")
GAME_WINDOW='^Skyraid .' GAME_ARGS="--replay $FIRST --game 2" start_game
window_title "$WID" | grep -qF "$(printf "$(text_of VIEWER_GAME)" 2)" || fail "the viewer's title does not name game 2: $(window_title "$WID")"
wait_until $(((TICKS - GAME1_TICKS) / 25 + LIMIT)) "the replay's end" grep -q "verified" "$GAME_LOG"
sleep 0.5
shot "$WORK/end.ppm"
end_banner || fail "no banner at the end of the replay"
key Escape
expect_exit 0
echo "PASS"
