# The behaviour suite: what a player sees and does, written once and run against every
# desktop backend. BACKEND (set by CTest) picks how the program is started and what its
# system-drawn parts look like (backend_sdl.sh: the Linux program under Xvfb;
# backend_wine.sh: the Windows program under Wine, on Xvfb too). Everything else, the
# X server, waits, keys, clicks and the checks on screenshots, is the window tests' own.
#
# Every shot is of the whole screen, so that drop-downs and dialogs, which are windows of
# their own on Windows, are in it; FIELD gives the play field's place in it.
. "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

case "${BACKEND:-}" in
    sdl) . "$(dirname "${BASH_SOURCE[0]}")/backend_sdl.sh" ;;
    wine) . "$(dirname "${BASH_SOURCE[0]}")/backend_wine.sh" ;;
    *) echo "BACKEND must be sdl or wine" >&2; exit 2 ;;
esac

shot() { screen_shot "$1"; }

# On a failure, the screen as it was goes to $SKYRAID_FAILURE_SHOTS/NAME.png when that is set.
window_fail() {
    if [ -n "${SKYRAID_FAILURE_SHOTS:-}" ] && [ -n "${DISPLAY:-}" ]; then
        mkdir -p "$SKYRAID_FAILURE_SHOTS"
        import -window root "$SKYRAID_FAILURE_SHOTS/$BACKEND-$(basename "$0" .sh).png" 2>/dev/null
    fi
}
eval "$(declare -f fail | sed '1s/fail/window_lib_fail/')"
fail() { window_fail; window_lib_fail "$@"; }

# After the game's window shows at factor $1 (default 1): WID, its place on the screen,
# BAR (the height above the field: menu bar, and the caption where there is one) and
# FIELD for the checks. The pointer goes over the field: with no window manager, keys go
# to the window under it.
SCALE=1
find_game_window() {
    SCALE=${1:-1}
    WID=$(find_window '^Skyraid$') || exit 1
    read_geometry "$WID"
    BAR=$((WIN_H - 450 * SCALE))
    [ "$BAR" -ge 0 ] || fail "the window is $WIN_H pixels high: too low for the field at ${SCALE}x"
    FIELD="-o $WIN_X,$((WIN_Y + BAR))"
    xdotool mousemove $((WIN_X + 300 * SCALE)) $((WIN_Y + BAR + 300 * SCALE))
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

title_shows() { picture_shows 141 142 100 1.0; }
playing() { picture_shows 139 505 50 1.0; }
game_over_shows() { picture_shows 133 170 130 1.0; }

# The car's left edge in the field in shot $1 (-1: no car on the ground): the smallest x
# of an area that reaches to the right edge and still holds the whole car.
car_x() {
    car_right_of() { [ "$(check $FIELD find "$1" 131 1 "$2" 380 $((600 - $2)) 70)" -gt 0 ]; }
    car_right_of "$1" 0 || { echo -1; return; }
    local low=0 high=600 mid
    while [ $((high - low)) -gt 1 ]; do
        mid=$(((low + high) / 2))
        if car_right_of "$1" "$mid"; then low=$mid; else high=$mid; fi
    done
    echo "$low"
}

# Whether the game stands still (paused): the stars twinkle on every tick otherwise.
field_still() { ! field_moves "${1:-0 450}"; }

# Every recording the run made verifies with the simulator.
recordings_verify() {
    local file found=0
    for file in "$RECORDINGS"/*; do
        [ -f "$file" ] || continue
        found=1
        "$SKYRAID_SIM" --replay "$file" --verify --quiet >"$WORK/verify.out" 2>&1 ||
            { cat "$WORK/verify.out"; fail "the recording $file does not verify"; }
    done
    [ "$found" -eq 1 ] || fail "no recording in $RECORDINGS"
}

# A window whose name matches $1 is shown (or not).
window_shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
window_gone() { ! window_shown "$1"; }

# A drop-down of the menu bar shows (below its titles), or a menu anywhere over the field.
menu_open() { [ "$(menu_pixels 0 0 250 40)" -gt $((MENU_PIXELS * SCALE * SCALE)) ]; }
menu_closed() { ! menu_open; }
popup_shown() { [ "$(menu_pixels 0 0 600 450)" -gt $((MENU_PIXELS * SCALE * SCALE)) ]; }

# The About box's caption is "关于 Skyraid"; patterns stay in ASCII, whatever the locale.
ABOUT_NAME='. Skyraid$'

# A game is on: one that ended meanwhile (a slow machine, a car left alone) is left for a
# new one, Space to the title and Enter.
keep_playing() {
    game_over_shows || return 0
    key space
    wait_until "$LIMIT" "the title screen" title_shows
    key Return
    wait_until "$LIMIT" "a new game" playing
}

# Plays a game that scores, so that it enters the table of high scores: fires in bursts
# and releases the storm (its meteors score too), then waits, hands off the keys (Space
# would leave the game-over screen), until the aliens have taken the car's three lives.
play_until_over() {
    local burst
    for burst in 3 5 2 6 4 3; do
        hold space "0.$burst"
        sleep 0.4
    done
    key s
    wait_until 300 "the game-over screen" game_over_shows
}
