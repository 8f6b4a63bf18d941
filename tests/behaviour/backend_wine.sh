# The Windows program under Wine, on Xvfb. Set by CTest: WINDOWS_BUILD (the windows
# preset's build folder), WINEPREFIX (made by the wine.prefix test), SKYRAID_SIM (the
# Linux simulator, which verifies Windows recordings too), SHOT_CHECK, CLOSE_WINDOW.
. "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"
for tool in wine wineserver winepath; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing (packages: wine wine64)"; exit 77; }
done
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix in $WINEPREFIX (made by the test wine.prefix)"
SKYRAID_EXE="$WINDOWS_BUILD/app/skyraid.exe"
[ -f "$SKYRAID_EXE" ] || fail "$SKYRAID_EXE is missing: build the windows preset (see the README)"

# The program's files in the prefix's %APPDATA% and %LOCALAPPDATA% (Wine sets both from
# the prefix, whatever the environment says): each script starts without any, and the
# scripts take turns on the prefix.
USER_HOME=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
SETTINGS="$USER_HOME/AppData/Roaming/Skyraid/settings.ini"
RECORDINGS="$USER_HOME/AppData/Local/Skyraid/replays"
SCORES="$USER_HOME/AppData/Roaming/Skyraid/scores"
rm -rf "$USER_HOME/AppData/Roaming/Skyraid" "$USER_HOME/AppData/Local/Skyraid"
# The language through the settings file: Wine follows the locale only when the system
# has that locale installed.
mkdir -p "${SETTINGS%/*}"
printf 'language = %s\n' "$TEST_LANGUAGE" >"$SETTINGS"

wine_cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    wineserver -k 2>/dev/null
    cleanup
}
backend_cleanup() { wine_cleanup; }
trap wine_cleanup EXIT

open_display() {
    start_xvfb "${1:-1024x768}"
    xdotool mousemove 300 300
}

launch() {
    GAME_LOG="$WORK/game.log"
    # shellcheck disable=SC2086  # GAME_ARGS holds several words
    (cd "$WORK" && exec env "$@" wine "$SKYRAID_EXE" $GAME_ARGS) >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

# Pixels of a drop-down menu in the field's area X Y W H (at 1x) of a fresh shot: Wine's
# are white, the chosen item blue. MENU_PIXELS: how many show that one is open.
MENU_PIXELS=600
menu_pixels() {
    shot "$WORK/menu.ppm"
    local area="$(($1 * SCALE)) $(($2 * SCALE)) $(($3 * SCALE)) $(($4 * SCALE))"
    # shellcheck disable=SC2086  # area is four numbers
    echo $(($(check $FIELD count "$WORK/menu.ppm" ffffff 24 $area) +
        $(check $FIELD count "$WORK/menu.ppm" 3096fa 24 $area)))
}

# In the open window menu, its 关于 Skyraid: the last item. Wine puts an "About Wine" of its
# own above it with the same letter, so the letter would open Wine's box.
choose_about_in_window_menu() { key Up Return; }

# Keys reach window $1: Wine hands the keys that reach any of its windows to the active
# one, whichever X window the server gave the focus to (there is no window manager).
takes_keys() { window_shown_id "$1"; }
window_shown_id() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# The field's top when fullscreen on a screen $1 high, the menu bar $2 high: Windows' menu
# bar stays at the top, unscaled, and the field at 2x is centred below it.
fullscreen_field_top() { echo $(($2 + ($1 - $2 - 900) / 2)); }

# F10 only selects the menu bar, as on Windows; Enter then drops the game menu down.
open_menu_by_f10() { key F10 Return; }

# Wine draws the menus itself, in a font of its own and laid out by it: their text and
# their titles' places are not the program's.
can() {
    case $1 in
        own_menus) return 1 ;;
    esac
    return 0
}
