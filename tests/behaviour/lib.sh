# The behaviour suite: what a player sees and does, written once and run against every
# backend. BACKEND (set by CTest) picks how the program is started, driven and looked at:
#   sdl   the Linux program under Xvfb (backend_sdl.sh)
#   wine  the Windows program under Wine, on Xvfb too (backend_wine.sh)
#   web   the page in headless Chromium (backend_web.sh)
# The two desktops share x_desktop.sh. Waits, checks on shots (skyraid-shot-check) and the
# test's language are the window tests' own (tests/window/lib.sh).
#
# What each backend gives the scripts:
#   open_display [WxH]      a screen (or browser viewport) of that size
#   start_window_manager    one that can scale and cover the screen (scale.sh)
#   launch [VAR=value…]     starts the program, with GAME_ARGS; find_game_window after it
#   find_game_window [N]    WID, WIN_X/Y/W/H, SCALE, BAR, FIELD ("-o X,Y" for shot checks)
#   shot FILE               the whole picture as a PPM: the game, drop-downs and dialogs
#   display_shot FILE       what the screen shows, scaled as it shows it; read_geometry WID
#                           gives where the game is in it
#   field_pair A B          two pictures of the field as close together in time as the
#                           backend can take them; SHOTS_FIELD their "-o X,Y"
#   key K…, key_down K, key_up K, hold K SECONDS, click_field X Y [BUTTON]
#   game_running, expect_exit STATUS
#   read_file settings|scores, recordings_dir
#   menu_pixels X Y W H, MENU_PIXELS; choose_about_in_window_menu
#   about_shown, about_offset, close_about (by its close box); table_shown,
#   table_takes_keys, main_takes_keys;
#   viewer_shown, viewer_shot FILE (VIEWER_FIELD the field's "X,Y" in it),
#   viewer_key, viewer_ended, close_viewer; fullscreen_field_top
#   can WHAT                whether the backend can do a step (the script notes a skip)
#   backend_cleanup; failure_shot FILE, failure_log (the program's output into GAME_LOG)
. "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

case "${BACKEND:-}" in
    sdl | wine | web) . "$(dirname "${BASH_SOURCE[0]}")/backend_$BACKEND.sh" ;;
    *) echo "BACKEND must be sdl, wine or web" >&2; exit 2 ;;
esac

# On a failure, the screen as it was goes to $SKYRAID_FAILURE_SHOTS/BACKEND-NAME.png when
# that is set.
FAILING=
window_fail() {
    [ -n "$FAILING" ] && return
    FAILING=1
    failure_log
    if [ -n "${SKYRAID_FAILURE_SHOTS:-}" ]; then
        mkdir -p "$SKYRAID_FAILURE_SHOTS"
        failure_shot "$SKYRAID_FAILURE_SHOTS/$BACKEND-$(basename "$0" .sh).png"
    fi
}
eval "$(declare -f fail | sed '1s/fail/window_lib_fail/')"
fail() { window_fail; window_lib_fail "$@"; }

# The settings file holds line $1.
settings_say() { read_file settings | grep -qsx "$1"; }

# The car's left edge in the field in shot $1 (-1: no car on the ground), the field at
# SHOTS_FIELD in it.
car_x() {
    # shellcheck disable=SC2086  # SHOTS_FIELD is an option and its value
    check $SHOTS_FIELD rightmost "$1" 131 1 0 380 600 70
}

# Whether the game stands still (paused): the stars twinkle on every tick otherwise.
field_still() { ! field_moves "${1:-0 450}"; }

# Every recording the run made verifies with the simulator.
recordings_verify() {
    local file found=0
    for file in "$(recordings_dir)"/*; do
        [ -f "$file" ] || continue
        found=1
        "$SKYRAID_SIM" --replay "$file" --verify --quiet >"$WORK/verify.out" 2>&1 ||
            { cat "$WORK/verify.out"; fail "the recording $file does not verify"; }
    done
    [ "$found" -eq 1 ] || fail "no recording in $(recordings_dir)"
}

# The recording's window shows the end banner (结束) over the watched game's end.
viewer_at_end() {
    viewer_shown || return 1
    viewer_shot "$WORK/viewer.ppm"
    [ "$(banner_in "$WORK/viewer.ppm" "$VIEWER_FIELD")" -gt 500 ]
}

# Watches the recording to the watched game's end, where Space, as the screen says, ends
# the watching. One Space, once the end shows; another only if the window is still there
# long after it (the viewer takes a Space in the first tick of the end for the one held to
# speed the game up). Never more: on a desktop, a Space after the window has closed
# reaches the table, whose 观看 would open the game again.
end_watching() {
    local press deadline
    wait_until 300 "the watched game's end" viewer_at_end
    for press in 1 2; do
        viewer_key space
        deadline=$((SECONDS + LIMIT))
        until viewer_ended; do
            [ $SECONDS -ge $deadline ] && break
            sleep 0.2
        done
        viewer_ended && return 0
    done
    fail "Space did not end the watching at the game's end"
}

# What the script checks from here on does not depend on the language the program speaks
# (pictures of the field, of the table and of the recording's window; files): a run in
# English ends here, the program closed by Esc and its recording verified.
rest_in_chinese_only() {
    [ "$TEST_LANGUAGE" = en ] || return 0
    key Escape
    expect_exit 0
    recordings_verify
    echo "PASS (the rest runs in Chinese only)"
    exit 0
}

# A drop-down of the menu bar shows (below its titles), or a menu anywhere over the field.
menu_open() { [ "$(menu_pixels 0 0 250 40)" -gt $((MENU_PIXELS * SCALE * SCALE)) ]; }
menu_closed() { ! menu_open; }
popup_shown() { [ "$(menu_pixels 0 0 600 450)" -gt $((MENU_PIXELS * SCALE * SCALE)) ]; }

# From the title screen, Enter: a game on.
start_from_title() {
    wait_until "$LIMIT" "the title screen" title_shows
    key Return
    wait_until "$LIMIT" "a new game" playing
}

# A game is on: one that ended meanwhile (a slow machine, a car left alone) is left for a
# new one, Space to the title and Enter.
keep_playing() {
    game_over_shows || return 0
    key space
    start_from_title
}

# Plays a game to its end: fires in bursts and releases the storm, then waits, hands off
# the keys (Space would leave the game-over screen), until the aliens have taken the car's
# three lives.
# A game that ended meanwhile (a busy machine takes long over the steps before) went on
# to the title with the Space held: the next one is left alone until it is over.
play_until_over() {
    local burst
    keep_playing
    for burst in 3 5 2 6 4 3; do
        hold space "0.$burst"
        sleep 0.4
    done
    key s
    if title_shows; then
        key Return
        wait_until "$LIMIT" "a new game" playing
    fi
    wait_until 300 "the game-over screen" game_over_shows
}
