# The Windows program under Wine, as the Wine tests (lib.sh) and the behaviour suite's Wine
# backend (tests/behaviour/backend_wine.sh) run it, in the prefix that the test wine.prefix
# makes; the window tests' helpers (tests/window/lib.sh) are loaded first. Set by CTest:
# WINEPREFIX.
for tool in wine wineserver winepath xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing (packages: wine wine64 x11-utils)"; exit 77; }
done
export WINEPREFIX WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask. No menu
# entries for the desktop: the installer's shortcuts stay in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ "${0##*/}" = prefix.sh ] || [ -f "$WINEPREFIX/system.reg" ] ||
    fail "no Wine prefix in $WINEPREFIX (made by the test wine.prefix)"

# The prefix that wine.prefix made and wine.install installed the game into is only
# copied: each test plays in a prefix of its own, with a wineserver of its own, and finds
# none of another test's files whatever order they ran in. The system's DLLs, nearly all
# of its 700 MB and never written to, are linked rather than copied where the file system
# allows it.
own_prefix() {
    local template=$WINEPREFIX copy=$WORK/prefix file
    cp -al "$template" "$copy" 2>/dev/null || { rm -rf "$copy"; cp -a "$template" "$copy"; } ||
        fail "cannot copy the Wine prefix $template"
    while IFS= read -r -d '' file; do
        cp -p --remove-destination "$template/${file#"$copy"/}" "$file" || fail "cannot copy $file"
    done < <(find "$copy" -path "$copy/drive_c/windows/system32" -prune -o -type f -print0)
    WINEPREFIX=$copy
}
case ${0##*/} in
    prefix.sh | install.sh) ;;   # these two make the prefix that the others copy
    *) own_prefix ;;
esac

# The program's files in the prefix's %APPDATA% and %LOCALAPPDATA% (Wine sets both from
# the prefix, whatever the environment says). Each script starts without any but its
# language: Wine follows the locale only when the system has that locale installed, so the
# test's goes through the settings file.
USER_HOME=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public 2>/dev/null | head -n1)
SETTINGS="$USER_HOME/AppData/Roaming/Skyraid/settings.ini"
RECORDINGS="$USER_HOME/AppData/Local/Skyraid/replays"
SCORES="$USER_HOME/AppData/Roaming/Skyraid/scores"
if [ -n "$USER_HOME" ]; then
    rm -rf "$USER_HOME/AppData/Roaming/Skyraid" "$USER_HOME/AppData/Local/Skyraid"
    mkdir -p "${SETTINGS%/*}"
    printf 'language = %s\n' "$TEST_LANGUAGE" >"$SETTINGS"
fi

# Every Wine process of the prefix goes before the X server does.
wine_cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    wineserver -k 2>/dev/null
    cleanup
}
trap wine_cleanup EXIT

# Starts an X server (screen $1, as start_xvfb) with the pointer over the middle of the
# field: with no window manager, keys go to the window under the pointer.
start_wine_display() {
    start_xvfb "${1:-1024x768}"
    xdotool mousemove 300 300
}

# Runs `wine ARGS...` in folder $1 in the background with its output in GAME_LOG;
# further environment settings come first as VAR=value. Sets GAME_PID.
run_wine() {
    local dir=$1
    shift
    GAME_LOG="$WORK/game.log"
    (cd "$dir" && exec env "$@") >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}
