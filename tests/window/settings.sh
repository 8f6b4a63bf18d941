#!/usr/bin/env bash
# The settings file as the program meets it: bad values named once on stderr and their
# defaults used, every other line kept when a change is saved; a file that is not text
# kept aside; the language of the file over the locale's, the command line's over both;
# a folder that cannot be written said once, the game going on.
. "$(dirname "$0")/lib.sh"
start_xvfb 1300x1000   # the largest whole factor that fits: 2x

W=600
H=$((450 + BAR))
DIR="$XDG_CONFIG_HOME/skyraid"
SETTINGS="$DIR/settings.ini"
mkdir -p "$DIR"
reports() { grep -c "$1" "$GAME_LOG"; }

note "bad values: each named once with its line, the defaults used"
printf '# mine\nscale = 99\nfullscreen = perhaps\nvolume = 3\n' >"$SETTINGS"
start_game
wait_until "$LIMIT" "the default 2x window" window_is $((W * 2))x$((H * 2))
[ "$(reports "settings.ini:2: 'scale = 99'")" -eq 1 ] || fail "scale = 99 not reported once"
[ "$(reports "settings.ini:3: 'fullscreen = perhaps'")" -eq 1 ] || fail "fullscreen = perhaps not reported once"
[ "$(reports "settings.ini")" -eq 2 ] || fail "more than the two bad lines reported"

note "a change rewrites its own line and keeps the others"
key ctrl+minus
wait_until "$LIMIT" "a 1x window" window_is ${W}x$H
saved() { [ "$(cat "$SETTINGS")" = "$(printf '# mine\nscale = 1\nfullscreen = perhaps\nvolume = 3')" ]; }
wait_until "$LIMIT" "the file saved" saved
key Escape
expect_exit 0

note "a file that is not text: kept aside, the defaults used"
printf 'scale = 1\n\0\1\2' >"$SETTINGS"
cp "$SETTINGS" "$WORK/garbage"
start_game
wait_until "$LIMIT" "the default 2x window" window_is $((W * 2))x$((H * 2))
[ "$(reports "kept aside as settings.ini.bad")" -eq 1 ] || fail "the broken file is not reported once"
cmp -s "$DIR/settings.ini.bad" "$WORK/garbage" || fail "the broken file was not kept"
key Escape
expect_exit 0

note "the language: the file's wins over the locale (Chinese here), the command line's over the file's"
printf 'scale = 1\nlanguage = en\n' >"$SETTINGS"
menu_bar_says() {
    shot "$WORK/bar.ppm"
    text_shows "$WORK/bar.ppm" "$1" 000000 0 0 100 $BAR
}
start_game
wait_until "$LIMIT" "the menu bar in English" menu_bar_says "Game"
key Escape
expect_exit 0
GAME_ARGS="--language zh" start_game
wait_until "$LIMIT" "the menu bar in Chinese" menu_bar_says "游戏(G)"
key Escape
expect_exit 0

note "a folder that cannot be written: the game starts, and says so once"
printf 'scale = 1\n' >"$SETTINGS"
if [ "$(id -u)" -eq 0 ]; then
    # Root writes anywhere: the game runs as nobody, in a folder that is root's.
    chmod 755 "$WORK" "$XDG_CONFIG_HOME" "$DIR"
    chmod 644 "$SETTINGS"
    GAME_AS="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
    chmod 555 "$DIR"
fi
start_game
wait_until "$LIMIT" "the saved 1x window" window_is ${W}x$H
key ctrl+plus
wait_until "$LIMIT" "a 2x window" window_is $((W * 2))x$((H * 2))
key F11
sleep 0.5
key F11
key ctrl+minus
wait_until "$LIMIT" "a 1x window" window_is ${W}x$H
game_running || fail "the game ended"
[ "$(reports "the settings cannot be saved")" -eq 1 ] || fail "not said exactly once"
[ "$(cat "$SETTINGS")" = "scale = 1" ] || fail "the file changed"
key Escape
expect_exit 0
chmod 755 "$DIR"
echo "PASS"
