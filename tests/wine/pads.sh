#!/usr/bin/env bash
# Gamepads on Windows, through the pad readings that stand in for XInput where no pad
# exists (SKYRAID_TEST_PADS names a file of them, one line a pad): a pad plugged in
# after the start is found; Start starts a game; A fires; Back drops the game menu
# down and B closes it; the pad unplugged pauses the game with 暂停 and 手柄已断开
# until a key is pressed. Also: --help and --features reach the caller, with the
# Windows folders, and --features names the gamepads.
. "$(dirname "$0")/lib.sh"
start_wine_display

PADS="$WORK/pads"
PADS_WIN=$(winepath -w "$PADS" 2>/dev/null) || fail "winepath"
pad() { echo "$1" >"$PADS.new" && mv "$PADS.new" "$PADS"; }   # whole lines only

note "--help and --features, written where the caller reads them"
help=$(cd "$INSTALL_DIR" && wine skyraid.exe --help 2>&1) || fail "--help: status $?"
grep -qF 'settings.ini in %APPDATA%\Skyraid' <<<"$help" || fail "--help does not name %APPDATA%: $help"
grep -q 'XDG' <<<"$help" && fail "--help names the Linux folders: $help"
features=$(cd "$INSTALL_DIR" && wine skyraid.exe --features 2>&1) || fail "--features: status $?"
for feature in scale fit fullscreen gamepad window-menu watch; do
    grep -qw -- "$feature" <<<"$features" || fail "--features lacks $feature: $features"
done

note "no pad at the start; one plugged in; Start starts a game"
pad "-"
run_wine "$INSTALL_DIR" SKYRAID_TEST_PADS="$PADS_WIN" wine skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
pad "0 0 0"
sleep 1
pad "0x0010 0 0"
wait_until "$LIMIT" "a game started by Start" playing
pad "0 0 0"

note "A held: missiles fly up from the car"
pad "0x1000 0 0"
wait_until "$LIMIT" "a missile above the car" picture_found 138 1 290 0 60 400
pad "0 0 0"

note "Back drops the game menu down, B closes it"
menu_pixels() {
    shot "$WORK/menu.ppm"
    echo $(($(check $FIELD count "$WORK/menu.ppm" ffffff 24 0 0 70 20) +
        $(check $FIELD count "$WORK/menu.ppm" 3096fa 24 0 0 70 20)))
}
popup_open() { [ "$(menu_pixels)" -gt 600 ]; }
popup_closed() { [ "$(menu_pixels)" -lt 100 ]; }
pad "0x0020 0 0"
wait_until "$LIMIT" "the game menu dropping down" popup_open
pad "0 0 0"
sleep 0.5
pad "0x2000 0 0"
wait_until "$LIMIT" "the game menu closing" popup_closed
pad "0 0 0"
wait_until "$LIMIT" "the game going on" field_moves

note "unplugged: the game stands still under 暂停 until a key is pressed"
# Only a game that is on pauses. On a busy machine the car, left alone, may have lost its
# last life by now: A leaves GAME OVER for the title, and Start begins another game.
if ! playing; then
    if game_over_shows; then
        pad "0x1000 0 0"
        wait_until "$LIMIT" "the title after GAME OVER" title_shows
        pad "0 0 0"
    fi
    pad "0x0010 0 0"
    wait_until "$LIMIT" "another game started by Start" playing
    pad "0 0 0"
fi
pad "-"
# Waited for, not looked at once a fixed second after the banner first shows, which failed
# on a busy machine. The field is judged below the banner.
paused_under_banner() { banner_shows && ! field_moves "100 300"; }
wait_until "$LIMIT" "the game standing still under the pause banner" paused_under_banner
key Left
wait_until "$LIMIT" "the game going on after a key" field_moves "100 300"
key Escape
expect_exit 0
echo "PASS"
