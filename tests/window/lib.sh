# Shared by the window tests: an X server of our own, the program in it, keys, clicks
# and screenshots. Waits poll with generous limits, so a slow machine passes too.
#
# Set by CTest: SKYRAID (the program), SHOT_CHECK (skyraid-shot-check), CLOSE_WINDOW
# (skyraid-close-window), BUILD_DIR (where musics/ lies) and FIXTURES (tests/fixtures in
# the build: a table of high scores and the recordings it names).

set -u

BAR=20              # the menu bar's height: the field starts this far down the window
FIELD="-o 0,$BAR"   # skyraid-shot-check's origin for field coordinates
LIMIT=${SKYRAID_TEST_LIMIT:-30}   # seconds any one thing may take to show
# Seconds a program may take from its start to its first window: more than anything
# shown after it, as it loads its libraries and, under Wine, starts a Windows of its own.
START_LIMIT=$((LIMIT * 4))

fail() {
    echo "FAIL: $*" >&2
    # What the screen showed, said once: a failure on a busy machine is often a game that
    # ended, or never began, before the step that failed.
    if [ -z "${DESCRIBING:-}" ] && [ -n "${WID:-}" ]; then
        DESCRIBING=1
        (screen_state) 2>/dev/null
    fi
    if [ -n "${GAME_LOG:-}" ] && [ -s "$GAME_LOG" ]; then
        echo "--- the program's output:" >&2
        cat "$GAME_LOG" >&2
    fi
    exit 1
}

note() { echo "-- $*"; }

# Which screen a fresh shot shows.
title_shows() { picture_shows 141 142 100 1.0; }
playing() { picture_shows 139 505 50 1.0; }
game_over_shows() { picture_shows 133 170 130 1.0; }
# A banner's large white letters (暂停, 结束) at the top of the field: its white pixels in a
# fresh shot, and whether there are enough of them to be one.
# banner_in FILE X,Y: the same in shot FILE with the field at (X, Y).
banner_in() { check -o "$2" count "$1" ffffff 0 150 10 300 80; }
banner_pixels() {
    shot "$WORK/banner.ppm"
    banner_in "$WORK/banner.ppm" "${FIELD#-o }"
}
banner_shows() { [ "$(banner_pixels)" -gt 500 ]; }

# One line of what a fresh shot shows: which screen, and the pause banner's white pixels.
screen_state() {
    local state=none screen
    for screen in title_shows playing game_over_shows; do
        "$screen" && state=$screen
    done
    echo "-- the screen at the failure: $state, banner pixels $(banner_pixels)" >&2
}

for tool in Xvfb xdotool import xdpyinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (packages: xvfb xdotool imagemagick x11-utils)"
        exit 77
    fi
done

# The language the program speaks in the test, zh or en (SKYRAID_TEST_LANGUAGE; zh by
# default), set through the locale for everything the test starts, so that the tester's
# own never reaches it.
TEST_LANGUAGE=${SKYRAID_TEST_LANGUAGE:-zh}
# (The locale need not be installed: the program reads only its name; bash's complaint
# that it cannot switch to it is not shown.)
case $TEST_LANGUAGE in
    zh) TEST_LOCALE=zh_CN.UTF-8 ;;
    en) TEST_LOCALE=en_US.UTF-8 ;;
    *) echo "FAIL: SKYRAID_TEST_LANGUAGE is zh or en, not $TEST_LANGUAGE" >&2; exit 1 ;;
esac
{ unset LC_ALL LC_MESSAGES LANGUAGE; export LANG=$TEST_LOCALE; } 2>/dev/null
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Text NAME of the program in the test's language (lang/zh.h, lang/en.h), as written.
text_of() {
    local prefix
    prefix=$(echo "$TEST_LANGUAGE" | tr a-z A-Z)
    sed -n "s/^#define ${prefix}_$1 \"\(.*\)\"\$/\1/p" "$SOURCE_DIR/lang/$TEST_LANGUAGE.h"
}
# The same as a menu shows it: "游戏(&G)" is shown as "游戏(G)", "&Game" as "Game".
shown() { text_of "$1" | sed 's/&//'; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/skyraid-window.XXXXXX")
# Settings and caches of the tests' own, so that the developer's never reach them (nor
# theirs ours), nor those of a test running beside.
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
# The program's table of high scores and its recordings, where start_game has it keep
# them; a backend of the behaviour suite sets its own.
SCORES="$WORK/data/skyraid/scores"
RECORDINGS="$WORK/state/skyraid/replays"
XVFB_PID=
GAME_PID=
GAME_LOG=

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Polls a command until it succeeds; fails the test after `seconds` and at least three
# tries: on a machine so busy that one try takes the whole time, a failure would say
# nothing of the program.
wait_until() {
    local seconds=$1 what=$2 tries=0
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        tries=$((tries + 1))
        [ $SECONDS -ge $deadline ] && [ $tries -ge 3 ] && fail "$what: not within ${seconds}s"
        sleep 0.2
    done
}

# Starts Xvfb on a display number it picks itself (no clash with other servers), with a
# screen of $1 (default 1024x768: the window opens at 1x there).
start_xvfb() {
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until "$LIMIT" "Xvfb starting" test -s "$WORK/display"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    wait_until "$LIMIT" "the display answering" xdpyinfo >/dev/null 2>&1
}

# Starts openbox, a real window manager, on the display: fullscreen needs one. Started
# again if it ends before it is up; its output goes with a failure.
start_window_manager() {
    command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is missing (package openbox)"; exit 77; }
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    wm_up() {
        wm_running && return 0
        if [ -z "${WM_PID:-}" ] || ! kill -0 "$WM_PID" 2>/dev/null; then
            [ -s "$WORK/openbox.log" ] && { echo "-- openbox ended:"; cat "$WORK/openbox.log"; }
            openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
            WM_PID=$!
        fi
        return 1
    }
    wait_until "$LIMIT" "the window manager starting" wm_up
}

# The id of the shown window whose name matches the pattern, once there is one. Use it
# as: ID=$(find_window PATTERN) || exit 1
find_window() {
    local pattern=$1 id=
    local deadline=$((SECONDS + LIMIT))
    until id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1) && [ -n "$id" ]; do
        [ $SECONDS -ge $deadline ] && fail "no window named '$pattern'"
        sleep 0.2
    done
    echo "$id"
}

# WIN_X, WIN_Y, WIN_W, WIN_H: window $1's inside on the screen.
read_geometry() {
    local info
    info=$(LC_ALL=C xwininfo -id "$1")
    WIN_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIN_W=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    WIN_H=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# Whether a window named exactly $1 is shown; FOUND_WINDOW its id.
FOUND_WINDOW=
named_window_shown() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = "$1" ] && FOUND_WINDOW=$w && return 0
    done
    return 1
}

# The title of window $1, as UTF-8 (_NET_WM_NAME).
window_title() {
    LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Starts the program in directory $1 (default: the build directory, which holds
# musics/); further arguments are VAR=value settings for it. GAME_ARGS holds its
# options, GAME_AS a command to run it under (setpriv ...), GAME_WINDOW the pattern of
# its window's name. Sets GAME_PID and WID and waits until the window has the focus.
GAME_ARGS=
GAME_AS=
GAME_WINDOW='^Skyraid$'
start_game() {
    local dir=${1:-$BUILD_DIR}
    [ $# -gt 0 ] && shift
    GAME_LOG="$WORK/game.log"
    # Recordings and scores go to the test's own folders unless the caller says otherwise.
    # shellcheck disable=SC2086  # the words of GAME_AS and GAME_ARGS are meant to split
    (cd "$dir" && exec $GAME_AS env SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$WORK/state" \
        XDG_DATA_HOME="$WORK/data" "$@" "$SKYRAID" $GAME_ARGS) >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
    WID=$(find_window "$GAME_WINDOW") || exit 1
    wait_until "$LIMIT" "the window taking the focus" has_focus "$WID"
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Before the program starts: table $1 of the fixture (scores by default; scores-big, whose
# best has seven digits) and the recordings it names, where the program reads them.
seed_fixture() {
    local table="${FIXTURES:-}/${1:-scores}"
    [ -n "${FIXTURES:-}" ] && [ -f "$table" ] ||
        fail "no fixture table $table: build the target skyraid_test_fixtures (tests/fixtures)"
    mkdir -p "${SCORES%/*}" "$RECORDINGS"
    cp "$table" "$SCORES"
    cp "$FIXTURES"/replays/*.replay "$RECORDINGS/"
}
# The best game of fixture table $1 (scores by default): SCORE DATE DURATION RECORDING.
fixture_best() { awk 'NR > 1 && !/^#/ { print; exit }' "$FIXTURES/${1:-scores}"; }

# The size of window $2 (default: the main window) is $1, as WIDTHxHEIGHT.
window_is() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "${2:-$WID}")"
    [ "${WIDTH}x${HEIGHT}" = "$1" ]
}

# True when a fresh shot of window $6 (default: the main window) shows a picture scaled
# by whole factor $1 with its top-left at ($2, $3) and $4 x $5 pixels at 1x, every
# pixel a square of one colour; the picture shrunk back to 1x goes into $WORK/small.ppm.
scaled_exactly() {
    shot "$WORK/scaled.ppm" "${6:-$WID}"
    [ "$(check shrink "$WORK/scaled.ppm" "$1" "$2" "$3" $(($4 * $1)) $(($5 * $1)) "$WORK/small.ppm")" -eq 0 ]
}
game_ended() { ! game_running; }

# Waits for the program to end and checks its exit status.
expect_exit() {
    local want=$1
    wait_until "$LIMIT" "the program ending" game_ended
    wait "$GAME_PID"
    local status=$?
    GAME_PID=
    [ "$status" -eq "$want" ] || fail "exit status $status, wanted $want"
}

# A screenshot of window $2 (default: the main window) into file $1 (PPM).
shot() { import -window "${2:-$WID}" -depth 8 "ppm:$1" 2>/dev/null || fail "cannot take a screenshot"; }
# The same of the whole screen.
screen_shot() { import -window root -depth 8 "ppm:$1" 2>/dev/null || fail "cannot take a screenshot"; }

check() { "$SHOT_CHECK" "$@" || fail "skyraid-shot-check $*"; }

# True when $1 >= $2 (decimals allowed).
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# Share of picture $1 found at field position ($2, $3) of a fresh screenshot (further
# arguments: frame count and frame).
picture_share() {
    shot "$WORK/probe.ppm"
    check $FIELD picture "$WORK/probe.ppm" "$@"
}

# True when picture $1 shows at field position ($2, $3), at least share $4 of it.
picture_shows() { at_least "$(picture_share "$1" "$2" "$3")" "$4"; }

# Placements of picture $1 ($2 frames) inside the field area $3..$6, in a fresh shot.
picture_count() {
    shot "$WORK/probe.ppm"
    check $FIELD find "$WORK/probe.ppm" "$@"
}
picture_found() { [ "$(picture_count "$@")" -gt 0 ]; }

# True when text $2 shows in colour $3 inside the window area $4..$7 of shot $1.
text_shows() { at_least "$(check text "$1" "$2" "$3" "$4" "$5" "$6" "$7")" 0.97; }

# Whether the field changes within a second (in the bands $1 of "Y HEIGHT" pairs; the
# whole field by default). Stars twinkle on every frame tick, so a running game always
# changes and a paused one never does.
field_moves() {
    shot "$WORK/move1.ppm"
    sleep 1
    shot "$WORK/move2.ppm"
    local bands=${1:-"0 450"} changed=0 y h
    set -- $bands
    while [ $# -ge 2 ]; do
        y=$1 h=$2
        shift 2
        changed=$((changed + $(check $FIELD diff "$WORK/move1.ppm" "$WORK/move2.ppm" 0 "$y" 600 "$h")))
    done
    [ "$changed" -gt 0 ]
}

key() { xdotool key --delay 60 "$@"; }
# Holds a key down for $2 seconds: the game polls keys, so a hold spans several ticks.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
# Clicks mouse button $3 (default 1) at ($1, $2) of the main window.
click() { xdotool mousemove --window "$WID" "$1" "$2" click "${3:-1}"; }
