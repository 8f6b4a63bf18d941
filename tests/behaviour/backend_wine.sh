# The Windows program under Wine, on Xvfb. Set by CTest: WINDOWS_BUILD (the windows
# preset's build folder), WINEPREFIX (made by the wine.prefix test), SKYRAID_SIM (the
# Linux simulator, which verifies Windows recordings too), SHOT_CHECK, CLOSE_WINDOW.
. "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"
# The prefix, the program's files in it, the cleanup, the display: tests/wine/common.sh.
. "$(dirname "${BASH_SOURCE[0]}")/../wine/common.sh"
SKYRAID_EXE="$WINDOWS_BUILD/app/skyraid.exe"
[ -f "$SKYRAID_EXE" ] || fail "$SKYRAID_EXE is missing: build the windows preset (see the README)"
backend_cleanup() { wine_cleanup; }
open_display() { start_wine_display "$@"; }
# shellcheck disable=SC2086  # GAME_ARGS holds several words
launch() { run_wine "$WORK" "$@" wine "$SKYRAID_EXE" $GAME_ARGS; }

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
# their titles' places are not the program's; the HUD's text is in Windows' own font too.
can() {
    case $1 in
        own_menus | own_font) return 1 ;;
        owner_only_files) return 1 ;;  # %APPDATA% is the user's own already: no file modes
    esac
    return 0
}

# The hall of fame's file or folder $1 (hall-token, hall-queue) in %APPDATA%\Skyraid.
hall_file() { echo "$USER_HOME/AppData/Roaming/Skyraid/$1"; }
# The settings file made of lines $@, after the test's language (see tests/wine/common.sh).
write_settings() { printf 'language = %s\n' "$TEST_LANGUAGE" >"$SETTINGS" && printf '%s\n' "$@" >>"$SETTINGS"; }
# The file of pad readings $1 as the program names it (SKYRAID_TEST_PADS): a Windows path.
pads_file() { winepath -w "$1" 2>/dev/null; }
