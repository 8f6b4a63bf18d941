#!/usr/bin/env bash
# The About box in the Linux window: it shows the version, the makers and OK; it holds the
# keyboard focus, and takes it back when the main window is given it; its WM_NAME is
# typed as the UTF-8 it holds; the Enter that closes it on the title screen starts no
# game; its OK button closes it; the main window's close box does nothing under it, its
# own closes it; then the main window's close box ends the program with status 0. Its
# openers, and the game standing still under it, are the behaviour suite's
# (tests/behaviour/dialogs.sh).
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game
wait_until "$LIMIT" "the title picture" title_shows

# The About box stands over the middle of the field; these bands stay clear of it.
CLEAR_BANDS="0 120 320 130"
field_moves_beside_box() { field_moves "$CLEAR_BANDS"; }
# Its caption is "关于 Skyraid" or "About Skyraid"; patterns stay in ASCII, whatever the
# locale.
ABOUT_NAME='. Skyraid$'
about_closed() { [ -z "$(xdotool search --onlyvisible --name "$ABOUT_NAME" 2>/dev/null)" ]; }
# Opens the box from its menu and checks its content and its focus.
open_about_box() {
    key alt+a
    sleep 0.3
    key Return
    ABOUT=$(find_window "$ABOUT_NAME") || exit 1
    wait_until "$LIMIT" "the About box taking the focus" has_focus "$ABOUT"
    shot "$WORK/about.ppm" "$ABOUT"
    text_shows "$WORK/about.ppm" "$(text_of ABOUT_VERSION)" 000000 60 10 300 30 || fail "no version line"
    text_shows "$WORK/about.ppm" "$(text_of ABOUT_MADE_BY)" 000000 60 35 300 80 || fail "no makers"
    text_shows "$WORK/about.ppm" "$(text_of OK)" 000000 190 120 160 40 || fail "no OK button"
}
back_to_game() {
    wait_until "$LIMIT" "the About box closing" about_closed
    wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"
    wait_until "$LIMIT" "the game going on" field_moves_beside_box
}

note "on the title screen, the Enter that closes the box does not start a game"
open_about_box
xprop -id "$ABOUT" WM_NAME | grep -q '(UTF8_STRING)' || fail "WM_NAME is not typed as the UTF-8 it holds"
key Return
# Frames drawn since the focus came back have polled the keys.
back_to_game
title_shows || fail "the title screen is gone"
playing && fail "the Enter that closed the box started a game"

note "the box's OK button, clicked, closes it"
open_about_box
# Its middle: (138, 80) dialog units in Chinese, (168, 80) in English.
OK_X=242
[ "$TEST_LANGUAGE" = en ] && OK_X=294
xdotool mousemove --window "$ABOUT" $OK_X 140 click 1
back_to_game

note "under the box, the main window's close box does nothing, and the main window given the focus hands it back"
open_about_box
"$CLOSE_WINDOW" "$WID"
xdotool windowfocus "$WID"
# The program reads what reaches it in order: once it has handed the focus back, it has
# had the close request too.
wait_until "$LIMIT" "the focus going back to the About box" has_focus "$ABOUT"
game_running || fail "the main window closed under the About box"
about_closed && fail "the About box closed with the main window's close box"
note "the box's own close box closes it"
"$CLOSE_WINDOW" "$ABOUT"
back_to_game

note "the main window's close box ends the program with status 0"
"$CLOSE_WINDOW" "$WID"
expect_exit 0
echo "PASS"
