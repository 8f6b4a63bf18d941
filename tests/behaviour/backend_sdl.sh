# The Linux program (SDL) under Xvfb. Set by CTest: SKYRAID, SKYRAID_SIM, SHOT_CHECK,
# CLOSE_WINDOW, BUILD_DIR (where musics/ lies).
. "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"
SETTINGS="$XDG_CONFIG_HOME/skyraid/settings.ini"
RECORDINGS="$WORK/state/skyraid/replays"
SCORES="$WORK/data/skyraid/scores"

open_display() { start_xvfb "${1:-1024x768}"; }

# Starts the program with GAME_ARGS; arguments are VAR=value settings for it. Its
# window is found with find_game_window.
launch() {
    GAME_LOG="$WORK/game.log"
    # shellcheck disable=SC2086  # GAME_ARGS holds several words
    (cd "$BUILD_DIR" && exec env SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$WORK/state" \
        XDG_DATA_HOME="$WORK/data" "$@" "$SKYRAID" $GAME_ARGS) >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

# Pixels of a drop-down menu in the field's area X Y W H (at 1x) of a fresh shot: ours
# are light grey. MENU_PIXELS: how many show that one is open.
MENU_PIXELS=150
menu_pixels() {
    shot "$WORK/menu.ppm"
    check $FIELD count "$WORK/menu.ppm" cccccc 0 $(($1 * SCALE)) $(($2 * SCALE)) $(($3 * SCALE)) $(($4 * SCALE))
}
backend_cleanup() { cleanup; }

# In the open window menu (关闭, 关于 Skyraid), its 关于 Skyraid by its letter.
choose_about_in_window_menu() { key a; }

# Window $1 has the keyboard focus, so that keys sent now reach it.
takes_keys() { has_focus "$1"; }

# The field's top when fullscreen on a screen $1 high, the menu bar $2 high at 1x: the
# whole picture, menu bar and field, is scaled by 2 and centred.
fullscreen_field_top() { echo $((($1 - 2 * $2 - 900) / 2 + 2 * $2)); }

# F10 drops the game menu down.
open_menu_by_f10() { key F10; }

# The hall of fame's file or folder $1 (hall-token, hall-queue) in the data folder.
hall_file() { echo "$WORK/data/skyraid/$1"; }
# The settings file made of lines $@.
write_settings() { mkdir -p "$(dirname "$SETTINGS")" && printf '%s\n' "$@" >"$SETTINGS"; }
# The file of pad readings $1 as the program names it (SKYRAID_TEST_PADS).
pads_file() { echo "$1"; }
