#!/usr/bin/env bash
# The About box: a modal window of its own with the version and the makers, reached
# from the About menu and from the system menu (right click, Alt+Space). While it is
# open the game stands still; Enter, Esc, its button and its close box close it and the
# game goes on.
# The keys pressed in the box never reach the game; the main window given the focus
# hands it back to the box.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_game
wait_until "$LIMIT" "the title picture" picture_shows 141 142 100 1.0

# The About box stands over the middle of the field; these bands stay clear of it.
CLEAR_BANDS="0 120 320 130"
field_moves_beside_box() { field_moves "$CLEAR_BANDS"; }
field_stands_still() { ! field_moves "$CLEAR_BANDS"; }
# Its caption is "关于 Skyraid" or "About Skyraid"; patterns stay in ASCII, whatever the
# locale.
ABOUT_NAME='. Skyraid$'
about_closed() { [ -z "$(xdotool search --onlyvisible --name "$ABOUT_NAME" 2>/dev/null)" ]; }
# Checks the About box's content and that the game stands still under it.
check_about_box() {
    ABOUT=$(find_window "$ABOUT_NAME") || exit 1
    wait_until "$LIMIT" "the About box taking the focus" has_focus "$ABOUT"
    shot "$WORK/about.ppm" "$ABOUT"
    text_shows "$WORK/about.ppm" "$(text_of ABOUT_VERSION)" 000000 60 10 300 30 || fail "no version line"
    text_shows "$WORK/about.ppm" "$(text_of ABOUT_MADE_BY)" 000000 60 35 300 80 || fail "no makers"
    text_shows "$WORK/about.ppm" "$(text_of OK)" 000000 190 120 160 40 || fail "no OK button"
    wait_until "$LIMIT" "the game standing still under the About box" field_stands_still
}
back_to_game() {
    wait_until "$LIMIT" "the About box closing" about_closed
    wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"
    wait_until "$LIMIT" "the game going on" field_moves_beside_box
}

note "on the title screen, the Enter that closes the box does not start a game"
key alt+a
sleep 0.3
key Return
ABOUT=$(find_window "$ABOUT_NAME") || exit 1
wait_until "$LIMIT" "the About box taking the focus" has_focus "$ABOUT"
key Return
wait_until "$LIMIT" "the About box closing" about_closed
wait_until "$LIMIT" "the main window getting the focus back" has_focus "$WID"
sleep 1
picture_shows 141 142 100 1.0 || fail "the title screen is gone"
key Return
wait_until "$LIMIT" "a game starting" picture_shows 139 505 50 1.0

note "the About menu, by keyboard; Esc closes the box, not the program"
key alt+a
sleep 0.3
key Return
check_about_box
key Escape
back_to_game

note "the main window given the focus under the box: the box takes it back, and Esc closes it"
key alt+a
sleep 0.3
key Return
check_about_box
xprop -id "$ABOUT" WM_NAME | grep -q '(UTF8_STRING)' || fail "WM_NAME is not typed as the UTF-8 it holds"
xdotool windowfocus "$WID"
wait_until "$LIMIT" "the focus going back to the About box" has_focus "$ABOUT"
key Escape
back_to_game

note "the system menu, by a right click; the box's button closes it"
click 300 200 3
sleep 0.3
key a
check_about_box
# Its OK button's middle: (138, 80) dialog units in Chinese, (168, 80) in English.
OK_X=242
[ "$TEST_LANGUAGE" = en ] && OK_X=294
xdotool mousemove --window "$ABOUT" $OK_X 140 click 1
back_to_game

note "the system menu, by Alt+Space; Enter closes the box"
key alt+space
sleep 0.3
key a
check_about_box
key Return
back_to_game
# The car, left alone, may have lost its lives by now: the game is over or goes on, but
# never starts again from the title.
picture_shows 141 142 100 1.0 && fail "the game went back to the title screen"

note "the close box: the main window's does nothing under the box, the box's closes it"
key alt+a
sleep 0.3
key Return
check_about_box
"$CLOSE_WINDOW" "$WID"
sleep 1
game_running || fail "the main window closed under the About box"
about_closed && fail "the About box closed with the main window's close box"
"$CLOSE_WINDOW" "$ABOUT"
back_to_game

note "Esc ends the program"
key Escape
expect_exit 0
echo "PASS"
