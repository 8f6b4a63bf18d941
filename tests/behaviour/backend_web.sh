# The page (the web build) in headless Chromium, driven through chromedriver by a helper
# that keeps one browser for the script: tests/web/driver.py serve. Set by CTest:
# WEB_BUILD (the web preset's build folder), PYTHON, SKYRAID_SIM, SHOT_CHECK, PNG_TO_PPM
# (skyraid-png-to-ppm, for the browser's screenshots).
#
# Every script has a browser profile of its own (its storage starts empty), chromedriver on
# a port of its own and its files in WORK, so scripts run side by side. The page is one
# canvas: the menu bar and the field, with menus and dialogs drawn over them; shot gives
# that picture as the program made it (skyraidTest.screen(), always at 1x), display_shot
# what the browser shows, scaled.
for tool in "${CHROMIUM:-/usr/bin/chromium}" "${CHROMEDRIVER:-/usr/bin/chromedriver}"; do
    [ -x "$tool" ] || { echo "SKIP: $tool is missing (packages: chromium chromium-driver)"; exit 77; }
done
[ -f "${WEB_BUILD:-}/index.html" ] || fail "no index.html in WEB_BUILD (${WEB_BUILD:-}): build the web preset"

HOME_DIR=/home/web_user
declare -A PAGE_FILES=([settings]="$HOME_DIR/.config/skyraid/settings.ini"
    [scores]="$HOME_DIR/.local/share/skyraid/scores")
PAGE_RECORDINGS="$HOME_DIR/.local/state/skyraid/replays"
GAME_LOG="$WORK/page.log"
WID=page
PAGE_PID=
PAGE_LAUNCHED=

# One command to the helper, its words as arguments: PAGE_REPLY is what it answers; the
# status is 0 for "ok", 1 for "no" (a file that is not there…), 2 when it went wrong or
# the helper is gone.
page_call() {
    local IFS=$'\t'
    PAGE_REPLY="the browser is not started (open_display)"
    [ -n "$PAGE_PID" ] || return 2
    PAGE_REPLY="the browser's helper has ended (see $WORK/helper.log)"
    printf '%s\n' "$*" 1>&"$PAGE_TO" || return 2
    PAGE_REPLY="the browser's helper gave no answer to: $*"
    read -r -t 300 -u "$PAGE_FROM" PAGE_REPLY || return 2
    case $PAGE_REPLY in
        ok) PAGE_REPLY= ;;
        "ok "*) PAGE_REPLY=${PAGE_REPLY#ok } ;;
        no*) return 1 ;;
        *) PAGE_REPLY="the browser's helper, asked '$*': ${PAGE_REPLY#error }"; return 2 ;;
    esac
}
# The same, what it answers on the output; false for "no", a failure when it went wrong.
page() {
    page_call "$@"
    case $? in
        0) [ -z "$PAGE_REPLY" ] || echo "$PAGE_REPLY" ;;
        1) return 1 ;;
        *) fail "$PAGE_REPLY" ;;
    esac
}

# The browser with a viewport of $1 (default 1024x768), and its helper.
open_display() {
    local language=zh-CN reply
    [ "$TEST_LANGUAGE" = en ] && language=en-US
    coproc PAGE_HELPER { exec "${PYTHON:-python3}" "$SOURCE_DIR/tests/web/driver.py" serve \
        "$WEB_BUILD" "${1:-1024x768}" "$language" "$WORK" 2>"$WORK/helper.log"; }
    PAGE_PID=$PAGE_HELPER_PID
    # Descriptors of our own: a coprocess's are not handed to subshells.
    exec {PAGE_FROM}<&"${PAGE_HELPER[0]}" {PAGE_TO}>&"${PAGE_HELPER[1]}"
    if ! read -r -t 120 -u "$PAGE_FROM" reply || [ "$reply" != "ok ready" ]; then
        cat "$WORK/helper.log" >&2
        fail "the browser did not start"
    fi
}

web_cleanup() {
    if [ -n "$PAGE_PID" ]; then
        exec {PAGE_TO}>&- {PAGE_FROM}<&-
        [ -n "${PAGE_HELPER[1]:-}" ] && eval "exec ${PAGE_HELPER[1]}>&-"
        # The helper closes the browser when its input ends; it is stopped if it hangs.
        local waited=0
        while kill -0 "$PAGE_PID" 2>/dev/null && [ $waited -lt 100 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        kill "$PAGE_PID" 2>/dev/null
        PAGE_PID=
    fi
    cleanup
}
backend_cleanup() { web_cleanup; }
trap web_cleanup EXIT

# The browser is its own window manager: it scales the page and covers the screen.
start_window_manager() { :; }

# Loads the page, with GAME_ARGS as its address's query (--scale 1 as scale=1). A second
# launch is the page loaded again, as a player starts the program again, once the files
# the first wrote are in the page's storage (how the page keeps them across a reload is
# the test web.storage's).
launch() {
    local query='' word
    # shellcheck disable=SC2086  # GAME_ARGS holds several words
    for word in $GAME_ARGS; do
        case $word in
            --*) query="$query${query:+&}${word#--}" ;;
            *) query="$query=$word" ;;
        esac
    done
    [ -n "$PAGE_LAUNCHED" ] && page flush
    page open "$query"
    PAGE_LAUNCHED=1
}

# The page's picture is at 1x whatever the browser shows: the field 20 pixels down.
find_game_window() {
    SCALE=1
    BAR=20
    FIELD="-o 0,$BAR"
    read_geometry "$WID"
}

# WIN_X, WIN_Y, WIN_W, WIN_H: where the game is on the browser's viewport, as it shows
# it: the canvas, or the part of the page that covers the screen when fullscreen.
# With "dialog": where the dialog's client area is in the page's picture (shot).
read_geometry() {
    local rect x y w h
    if [ "${1:-}" = dialog ]; then
        read -r x y w h < <(page dialog) && [ -n "$h" ] || fail "no dialog in the picture"
        WIN_X=$((x + 1)) WIN_Y=$((y + 20)) WIN_W=$((w - 2)) WIN_H=$((h - 21))
        return
    fi
    rect=$(page value 'document.fullscreenElement ? "#" + document.fullscreenElement.id : "#screen"')
    read -r WIN_X WIN_Y WIN_W WIN_H < <(page rect "$rect")
}

shot() { page screen "$1" >/dev/null || fail "the page gives no picture (skyraidTest.screen())"; }
display_shot() {
    page view "$WORK/view.png"
    "$PNG_TO_PPM" "$WORK/view.png" "$1" || fail "cannot read the browser's screenshot"
}
# The field on the page's next two frame ticks, as it drew them.
field_pair() {
    page fields "$1" "$2" || fail "the page drew no field frame within 30 s"
    SHOTS_FIELD="-o 0,0"
}

key() { page keys "$@"; }
key_down() { page down "$1"; }
key_up() { page up "$1"; }
hold() {
    page down "$1"
    sleep "$2"
    page up "$1"
}
click_field() { page click "$1" $((BAR + $2)) "${3:-1}"; }

game_running() { [ "$(page value skyraidTest.exited)" = false ]; }

# The program ended with status $1, and nothing went wrong in the page meanwhile: no
# error on the browser's console, none the page caught, its canvas showing the program's
# picture whole (it is given only the tiles that change).
expect_exit() {
    wait_until "$LIMIT" "the program ending" eval '! game_running'
    local status problems
    status=$(page value skyraidTest.exitStatus)
    [ "$status" = "$1" ] || fail "exit status $status, wanted $1"
    problems=$(page problems)
    [ -z "$problems" ] || fail "the page reported: $problems"
}

read_file() {
    page read "${PAGE_FILES[$1]}" "$WORK/file" && cat "$WORK/file"
}
# The fixture's table $1 (see seed_fixture in tests/window/lib.sh) and its recordings in
# the page's storage: written by a first load of the page, and read by the next launch.
seed_fixture() {
    local table="${FIXTURES:-}/${1:-scores}" file
    [ -n "${FIXTURES:-}" ] && [ -f "$table" ] ||
        fail "no fixture table $table: build the target skyraid_test_fixtures (tests/fixtures)"
    launch
    page write "${PAGE_FILES[scores]}" "$table"
    for file in "$FIXTURES"/replays/*.replay; do
        page write "$PAGE_RECORDINGS/${file##*/}" "$file"
    done
    # Ended as a player ends it, so that this load's own recording is a whole one.
    key Escape
    wait_until "$LIMIT" "the program ending" eval '! game_running'
}
recordings_dir() {
    rm -rf "$WORK/recordings"
    page copy "$PAGE_RECORDINGS" "$WORK/recordings" >/dev/null
    echo "$WORK/recordings"
}

failure_shot() { page_call view "$1"; }
failure_log() {
    : >"$GAME_LOG"
    page_call log "$GAME_LOG"
    cat "$WORK/helper.log" >>"$GAME_LOG" 2>/dev/null
}

# The page's menus are the program's own, as on SDL: light grey.
MENU_PIXELS=150
menu_pixels() {
    shot "$WORK/menu.ppm"
    check $FIELD count "$WORK/menu.ppm" cccccc 0 "$1" "$2" "$3" "$4"
}
choose_about_in_window_menu() { key a; }

# The page keeps which of its windows has the keys itself: there is no focus to look at.
table_takes_keys() { return 0; }
main_takes_keys() { return 0; }

# A dialog is drawn over the picture under a caption bar: its caption $1 in white, over
# its light grey face.
dialog_shown() {
    shot "$WORK/dialog.ppm"
    [ "$(check count "$WORK/dialog.ppm" f0f0f0 0 0 0 600 470)" -gt 10000 ] &&
        text_shows "$WORK/dialog.ppm" "$1" ffffff 0 0 600 470
}
about_shown() { dialog_shown "$(text_of ABOUT_CAPTION)"; }
# The close box: the red square at the right end of the dialog's caption bar.
close_about() {
    local x y w h
    read -r x y w h < <(page dialog) && [ -n "$h" ] || fail "no dialog in the picture"
    page click $((x + w - 11)) $((y + 10))
}
# How far the About box's middle lies from the picture's, as "DX DY".
about_offset() {
    local x y w h
    read -r x y w h < <(page dialog) && [ -n "$h" ] || fail "no dialog in the picture"
    echo $((x + w / 2 - 300)) $((y + h / 2 - 235))
}
table_shown() { dialog_shown "$(text_of HIGH_SCORES_CAPTION)"; }

# A recording watched: the page opens itself in a new tab with the recording's name in
# its address; the tab runs and its title is the viewer's. Closing it brings the first
# tab to the front again.
VIEWER=
viewer_shown() {
    local tabs title
    read -r -a tabs < <(page tabs)
    [ "${#tabs[@]}" -ge 2 ] || return 1
    VIEWER=${tabs[1]}
    page switch "$VIEWER"
    title=$(page value 'skyraidTest.ready ? document.title : ""')
    page switch "${tabs[0]}"
    case $title in
        "$(text_of VIEWER_CAPTION)"*) return 0 ;;
    esac
    return 1
}
# The recording's tab's picture; VIEWER_FIELD: the field's place in it.
viewer_shot() {
    local tabs
    read -r -a tabs < <(page tabs)
    page switch "$VIEWER"
    shot "$1"
    page switch "${tabs[0]}"
    VIEWER_FIELD="0,$BAR"
}
# Keys $@ to the recording's tab.
viewer_key() {
    local tabs
    read -r -a tabs < <(page tabs)
    page switch "$VIEWER"
    page keys "$@"
    page switch "${tabs[0]}"
}
# The watching is over: its program has ended (a page cannot close its own tab), or its
# tab is gone.
viewer_ended() {
    local tabs ended
    read -r -a tabs < <(page tabs)
    [ "${#tabs[@]}" -ge 2 ] || return 0
    page switch "$VIEWER"
    ended=$(page value 'skyraidTest.exited ? "yes" : ""')
    page switch "${tabs[0]}"
    [ "$ended" = yes ]
}
close_viewer() {
    [ "$(page tabs | wc -w)" -ge 2 ] || return 0
    page switch "$VIEWER"
    page close_tab
    wait_until "$LIMIT" "the recording's tab closing" eval '[ "$(page tabs | wc -w)" -eq 1 ]'
}

# The field's top when fullscreen on a screen $1 high, the menu bar $2 high at 1x: the
# whole picture is scaled by 2 and centred, as on SDL.
fullscreen_field_top() { echo $((($1 - 2 * $2 - 900) / 2 + 2 * $2)); }

can() {
    case $1 in
        owner_only_files) return 1 ;;  # the page's store is its origin's alone: no file modes
    esac
    return 0
}

# The hall of fame's file or folder $1 (hall-token, hall-queue) in the page's data folder,
# copied out of the page to look at.
HALL_DIR="$HOME_DIR/.local/share/skyraid"
hall_file() {
    local copy="$WORK/hall-files/$1"
    rm -rf "$copy"
    mkdir -p "$WORK/hall-files"
    page read "$HALL_DIR/$1" "$copy" >/dev/null || page copy "$HALL_DIR/$1" "$copy" >/dev/null
    echo "$copy"
}
forget_hall_file() {
    [ "$(page value "(FS.unlink('$HALL_DIR/$1'), 'gone')")" = gone ] || fail "the page kept $HALL_DIR/$1"
}
# The page's settings file made of lines $@.
write_settings() {
    printf '%s\n' "$@" >"$WORK/settings.ini"
    page write "${PAGE_FILES[settings]}" "$WORK/settings.ini"
}
# The test's pad: a gamepad the page's hooks stand in for (skyraidTest.setPad), plugged
# in once the page runs.
pad() { page value "skyraidTest.setPad('$1')" >/dev/null; }
launch_with_pad() {
    launch
    pad "0 0 0"
}
# A dialog drawn over the picture with caption $1; FOUND_WINDOW names it for read_geometry.
named_window_shown() { dialog_shown "$1" && FOUND_WINDOW=dialog; }

# F10 drops the game menu down, as on SDL.
open_menu_by_f10() { key F10; }
