#!/usr/bin/env bash
# The hall of fame, against a real skyraid-hall on 127.0.0.1 with SQLite: with
# hall_of_fame unset nothing is sent (the server hears no request); set, a game played to
# its end is on the board, accepted, with the settings' player name, and the token is the
# user's alone; with the server stopped, two games wait in the queue and arrive once it
# is back, in one run, once; a name spelt with a pad alone in the name dialog is the one
# registered. A backend without the network (features.h) offers no hall: skipped. The
# backend gives hall_file NAME (a copy of the hall's file or folder NAME in the user's data
# folder to look at), forget_hall_file NAME, write_settings LINE…, launch_with_pad and
# pad READING (the test's pad, reading XInput's "BUTTONS X Y").
. "$(dirname "$0")/lib.sh"
can network || { echo "SKIP: $BACKEND has no network yet (see --features)"; exit 77; }
[ -x "${SKYRAID_HALL:-}" ] || { echo "SKIP: no skyraid-hall in this build"; exit 77; }

HALL_LOG="$WORK/hall.log"
HALL_PID=
HALL_PORT=0
# Starts the server on HALL_PORT (0 the first time: a free one, kept for the restarts, so
# that the player's token stays this server's) with the test's database.
start_hall() {
    local tries
    for tries in 1 2 3 4 5; do
        : >"$WORK/hall.out"
        "$SKYRAID_HALL" --listen "127.0.0.1:$HALL_PORT" --db "sqlite:$WORK/hall.db" >"$WORK/hall.out" 2>>"$HALL_LOG" &
        HALL_PID=$!
        wait_until "$LIMIT" "the server's address" eval '[ -s "$WORK/hall.out" ] || ! kill -0 $HALL_PID 2>/dev/null'
        HALL_URL=$(awk '/http:/ { print $2 }' "$WORK/hall.out")
        [ -n "$HALL_URL" ] && break
        wait "$HALL_PID" 2>/dev/null
        sleep 1   # the port is not free again yet
    done
    [ -n "$HALL_URL" ] || fail "skyraid-hall did not start: $(cat "$HALL_LOG")"
    HALL_PORT=${HALL_URL##*:}
    HALL_PORT=${HALL_PORT%/}
}
stop_hall() {
    kill "$HALL_PID"
    wait "$HALL_PID" 2>/dev/null
    HALL_PID=
}
eval "$(declare -f backend_cleanup | sed '1s/backend_cleanup/hall_backend_cleanup/')"
backend_cleanup() {
    [ -n "$HALL_PID" ] && kill "$HALL_PID" 2>/dev/null
    hall_backend_cleanup
}
trap backend_cleanup EXIT
# A failure says what the server did last: the requests it answered, the runs it verified.
eval "$(declare -f fail | sed '1s/fail/hall_backend_fail/')"
fail() {
    [ -s "$HALL_LOG" ] && { echo "--- the server's last lines:"; tail -n 25 "$HALL_LOG"; } >&2
    hall_backend_fail "$@"
}

# The requests the server has answered (its log: "skyraid-hall: ADDRESS METHOD PATH STATUS").
requests() { grep -c "^skyraid-hall: 127\.0\.0\.1 ${1:-}" "$HALL_LOG"; }

# The server's API, through Python's JSON: `hall_api board NAME` is true when NAME has an
# entry on the board; `hall_api runs SEED` prints "RUN STATUS GAMES" for each run whose
# recording has that seed line.
hall_api() {
    python3 - "$HALL_URL" "$@" <<'PY'
import json, sys, urllib.request, urllib.error
url, what = sys.argv[1].rstrip('/'), sys.argv[2]
def get(path):
    with urllib.request.urlopen(url + path, timeout=30) as answer:
        return answer.read()
if what == 'board':
    entries = json.loads(get('/api/board'))['entries']
    sys.exit(0 if any(e['player'] == sys.argv[3] for e in entries) else 1)
run = 1
while True:
    try:
        info = json.loads(get('/api/runs/%d' % run))
    except urllib.error.HTTPError:
        break
    if ('\n' + sys.argv[3] + '\n').encode() in get('/api/runs/%d/recording' % run):
        print(run, info['status'], len(info['games']))
    run += 1
PY
}
on_board() { hall_api board "$1"; }

newest_recording() { ls -t "$(recordings_dir)"/*.replay | head -n1; }
# The seed line of the newest recording.
newest_seed() { grep -m1 '^seed ' "$(newest_recording)"; }
queued() { ls "$(hall_file hall-queue)" 2>/dev/null | grep -c '\.replay$'; }

# Plays one game from the title screen to its end.
one_game() {
    start_from_title
    play_until_over
}

open_display
start_hall

note "hall_of_fame unset: a game played to its end and the program closed send nothing"
launch
find_game_window
one_game
key Escape
expect_exit 0
grep -qs '^over 1 ' "$(recordings_dir)"/*.replay || fail "the game's end is not in its recording"
# The last request the server answers is the test's own: whatever came before it is in
# the log by then.
hall_api board nobody
wait_until "$LIMIT" "the test's own request in the server's log" eval '[ "$(requests)" -ge 1 ]'
[ "$(requests)" -eq 1 ] || fail "the server heard from the program: $(cat "$HALL_LOG")"

note "hall_of_fame set: the game's end puts the player on the board, accepted"
write_settings "hall_of_fame = $HALL_URL" "player = Ann Lee"
launch
find_game_window
one_game
wait_until 600 "Ann Lee on the board" on_board "Ann Lee"
if can owner_only_files; then
    [ "$(stat -c %a "$(hall_file hall-token)")" = 600 ] || fail "the token can be read by others: $(ls -l "$(hall_file hall-token)")"
fi
key Escape
expect_exit 0
[ "$(queued)" -eq 0 ] || fail "runs left in the queue: $(ls "$(hall_file hall-queue)")"

note "the server stopped: two games (or more) wait in the queue, the program closed"
stop_hall
launch
find_game_window
one_game
key space
one_game
key Escape
expect_exit 0
seed=$(newest_seed)
# A busy machine may have ended a game sooner than the keys did (play_until_over): what
# counts is that the queue holds every game of the run's recording.
ended=$(grep '^over ' "$(newest_recording)")
games=$(grep -c . <<<"$ended")
[ "$games" -ge 2 ] || fail "the run's recording does not hold the two games: $ended"
[ "$(queued)" -eq 1 ] || fail "the run is not in the queue: $(ls -l "$(hall_file hall-queue)")"
[ "$(grep -h '^over ' "$(hall_file hall-queue)"/*.replay)" = "$ended" ] ||
    fail "the queue does not hold the run's $games games: $(grep -h '^over ' "$(hall_file hall-queue)"/*.replay)"

note "the server back and the program started again: its games arrive, once"
start_hall
posts=$(requests "POST /api/runs")
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
wait_until 600 "the waiting run sent and verified" eval '[ "$(queued)" -eq 0 ] && hall_api runs "$seed" | grep -q accepted'
runs=$(hall_api runs "$seed")
[ "$(wc -l <<<"$runs")" -eq 1 ] || fail "the run reached the server more than once: $runs"
[ "$(awk '{ print $3 }' <<<"$runs")" -eq "$games" ] || fail "the run on the server does not hold its $games games: $runs"
[ "$(($(requests "POST /api/runs") - posts))" -eq 1 ] || fail "the run was sent more than once: $(cat "$HALL_LOG")"
key Escape
expect_exit 0

note "a name spelt with a pad alone: ↑ A, → , ← , ↑ B, → , ↑ A, then A (OK): BA"
forget_hall_file hall-token
write_settings "hall_of_fame = $HALL_URL"
launch_with_pad
find_game_window
# The dialog opens as the game ends, over its game-over screen, and takes the keyboard:
# the game is left to end by itself (some 20 s), as a Space or S played to end it sooner
# would be typed into the name when the game had ended first (a busy machine).
start_from_title
wait_until 300 "the name dialog, at the game's end" named_window_shown "$(text_of HALL_NAME_CAPTION)"
DIALOG=$FOUND_WINDOW
read_geometry "$DIALOG"
# The name's line, in the dialog's client area: "B[A]" while it is spelt. Where the
# dialog's text is in a font of the system's, a line that changed is what can be seen.
NAME_LINE="$WORK/name-line.ppm"
name_shows() {
    shot "$WORK/name.ppm"
    if can own_font; then
        at_least "$(check -o "$WIN_X,$WIN_Y" text "$WORK/name.ppm" "$1" 000000 10 38 500 28)" 0.97
    else
        convert "$WORK/name.ppm" -crop "500x28+$((WIN_X + 10))+$((WIN_Y + 38))" +repage "$WORK/line.ppm" &&
            ! cmp -s "$WORK/line.ppm" "$NAME_LINE" && cp "$WORK/line.ppm" "$NAME_LINE"
    fi
}
# The line as the dialog first shows it, drawn ("[ ]"), to tell each change from.
name_drawn() {
    shot "$WORK/name.ppm"
    [ "$(check -o "$WIN_X,$WIN_Y" count "$WORK/name.ppm" 000000 64 10 38 500 28)" -gt 10 ]
}
wait_until "$LIMIT" "the name's line drawn" name_drawn
convert "$WORK/name.ppm" -crop "500x28+$((WIN_X + 10))+$((WIN_Y + 38))" +repage "$NAME_LINE"
# The pad holds d-pad button $1 (XInput's bits: 1 up, 4 left, 8 right) until the name
# shows $2. Each press lets go of the one before in the same reading, so that every
# reading the program must see changes what the dialog shows: none can be missed.
press() {
    pad "$1 0 0"
    wait_until "$LIMIT" "the name showing $2" name_shows "$2"
}
press 0x0001 "[A]"
press 0x0008 "A[ ]"
press 0x0004 "[A]"
press 0x0001 "[B]"
press 0x0008 "B[ ]"
press 0x0001 "B[A]"
pad "0x1000 0 0"   # A: OK
wait_until "$LIMIT" "the name dialog closing" eval '! named_window_shown "$(text_of HALL_NAME_CAPTION)"'
pad "0 0 0"
wait_until 600 "BA on the board" on_board "BA"
key Escape
expect_exit 0
echo "PASS"
