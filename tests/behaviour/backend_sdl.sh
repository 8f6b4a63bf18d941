# The Linux program (SDL) under Xvfb. Set by CTest: SKYRAID, SKYRAID_SIM, SHOT_CHECK,
# CLOSE_WINDOW, BUILD_DIR (where musics/ lies).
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
FULLSCREEN_BELOW=30   # black below the field when fullscreen: the picture (bar and field) is centred
backend_cleanup() { cleanup; }
