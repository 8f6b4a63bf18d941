# What the two desktop backends share: the program's windows on an X server of the test's
# own (Xvfb), driven with xdotool, every shot of the whole screen, so that drop-downs and
# dialogs, which are windows of their own on Windows, are in it. Sourced by backend_sdl.sh
# and backend_wine.sh; the X server, waits, keys and clicks are the window tests' own.

shot() { screen_shot "$1"; }
# What the screen shows: the same.
display_shot() { screen_shot "$1"; }

key_down() { xdotool keydown "$1"; }
key_up() { xdotool keyup "$1"; }

# Clicks mouse button $3 (1 left, 3 right; default 1) at ($1, $2) of the field.
click_field() {
    xdotool mousemove $((WIN_X + $1 * SCALE)) $((WIN_Y + BAR + $2 * SCALE)) click "${3:-1}"
}

# On a failure, the screen as it is into file $1; the program's output is in GAME_LOG already.
failure_shot() {
    [ -n "${DISPLAY:-}" ] && import -window root "$1" 2>/dev/null
}
failure_log() { :; }

# After the game's window shows at factor $1 (default 1): WID, its place on the screen,
# BAR (the height above the field: menu bar, and the caption where there is one) and
# FIELD for the checks. The pointer goes over the field: with no window manager, keys go
# to the window under it.
SCALE=1
find_game_window() {
    SCALE=${1:-1}
    WID=$(LIMIT=$START_LIMIT find_window '^Skyraid$') || exit 1
    read_geometry "$WID"
    BAR=$((WIN_H - 450 * SCALE))
    [ "$BAR" -ge 0 ] || fail "the window is $WIN_H pixels high: too low for the field at ${SCALE}x"
    FIELD="-o $WIN_X,$((WIN_Y + BAR))"
    xdotool mousemove $((WIN_X + 300 * SCALE)) $((WIN_Y + BAR + 300 * SCALE))
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# The program's files: `read_file settings` or `read_file scores` gives the text of one;
# recordings_dir names the folder of the run's recordings.
read_file() {
    case $1 in
        settings) cat "$SETTINGS" 2>/dev/null ;;
        scores) cat "$SCORES" 2>/dev/null ;;
    esac
}
recordings_dir() { echo "$RECORDINGS"; }

# Two shots of the field taken one right after the other, into files $1 and $2; SHOTS_FIELD
# gives the field's place in them.
field_pair() {
    shot "$1"
    shot "$2"
    SHOTS_FIELD=$FIELD
}

# A window whose name matches $1 is shown.
window_shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

# The About box: a window of its own, captioned "关于 Skyraid" (patterns stay in ASCII,
# whatever the locale). about_offset: how far its middle lies from the game window's, as
# "DX DY".
ABOUT_NAME='. Skyraid$'
about_shown() { window_shown "$ABOUT_NAME"; }
close_about() { "$CLOSE_WINDOW" "$(find_window "$ABOUT_NAME")"; }
about_offset() {
    local about gx=$WIN_X gy=$WIN_Y gw=$WIN_W gh=$WIN_H
    about=$(find_window "$ABOUT_NAME") || exit 1
    read_geometry "$about"
    echo $((WIN_X + WIN_W / 2 - gx - gw / 2)) $((WIN_Y + WIN_H / 2 - gy - gh / 2))
    read_geometry "$WID"
}

# The table of high scores: a window of its own, named by its caption; TABLE its id.
TABLE=
table_shown() { named_window_shown "$(text_of HIGH_SCORES_CAPTION)" && TABLE=$FOUND_WINDOW; }
table_takes_keys() { takes_keys "$TABLE"; }
main_takes_keys() { takes_keys "$WID"; }

# A recording watched: a window of its own, "Skyraid — 观看 ..."; VIEWER its id.
VIEWER=
viewer_shown() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        case "$(xdotool getwindowname "$w")" in
            "$(text_of VIEWER_CAPTION)"*) VIEWER=$w && return 0 ;;
        esac
    done
    return 1
}
# The screen with the recording's window; VIEWER_FIELD: the field's place in it.
viewer_shot() {
    read_geometry "$VIEWER"
    VIEWER_FIELD="$WIN_X,$((WIN_Y + WIN_H - 450 * SCALE))"
    read_geometry "$WID"
    screen_shot "$1"
}
# Keys $@ to the recording's window.
viewer_key() {
    xdotool windowfocus "$VIEWER" 2>/dev/null
    key "$@"
}
viewer_ended() { ! viewer_shown; }
# Closes it by its close box if it is still there, and gives the table the keys again.
close_viewer() {
    if viewer_shown; then
        "$CLOSE_WINDOW" "$VIEWER"
        wait_until "$LIMIT" "the recording's window closing" viewer_ended
    fi
    xdotool windowfocus "$TABLE" 2>/dev/null
}

# The hall of fame's file $1 gone from the data folder (hall_file: each backend's).
forget_hall_file() { rm -r "$(hall_file "$1")"; }
# The test's pad: a file of readings the program reads instead of the system's pads
# (SKYRAID_TEST_PADS; pads_file: each backend's name for it), written whole lines only.
pad() { echo "$1" >"$WORK/pads.new" && mv "$WORK/pads.new" "$WORK/pads"; }
launch_with_pad() {
    pad "0 0 0"
    launch SKYRAID_TEST_PADS="$(pads_file "$WORK/pads")"
}

# Whether the backend can do something: `can fullscreen_key` and the like (see each
# backend); the desktops can do everything asked.
can() { return 0; }
