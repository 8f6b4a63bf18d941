#!/usr/bin/env bash
# The About box and the window menu: 关于 opens the box centred on the game's window; the
# game stands still under it and goes on where it stood when Esc or Enter closes it. The
# window menu opens by a right click, by Shift+F10 and by Alt+Space, and its 关于 Skyraid
# entry shows the same box.
. "$(dirname "$0")/lib.sh"
open_display
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
key Return
wait_until "$LIMIT" "a game starting" playing
CLEAR="360 40"   # a band of the field below the box, above the ground

# Waits for the About box and checks it: centred on the game's window, the game still.
check_about_box() {
    ABOUT=$(find_window "$ABOUT_NAME") || exit 1
    local gx=$WIN_X gy=$WIN_Y gw=$WIN_W gh=$WIN_H
    read_geometry "$ABOUT"
    local dx=$((WIN_X + WIN_W / 2 - gx - gw / 2)) dy=$((WIN_Y + WIN_H / 2 - gy - gh / 2))
    read_geometry "$WID"
    # Within a caption's height: a box's caption may be drawn by the window manager.
    [ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ] ||
        fail "the About box is not centred on the game's window ($dx, $dy off)"
    wait_until "$LIMIT" "the game standing still under the box" field_still "$CLEAR"
}
back_to_game() {
    wait_until "$LIMIT" "the About box closing" window_gone "$ABOUT_NAME"
    wait_until "$LIMIT" "the game going on" field_moves "$CLEAR"
    # A game left alone may end meanwhile; it must not start again from the title.
    title_shows && fail "the game went back to the title screen"
    return 0
}

note "the 关于 menu by keys; Esc closes the box, not the program"
key alt+a
wait_until "$LIMIT" "the 关于 menu opening" menu_open
key Return
check_about_box
key Escape
back_to_game

for opener in "right click" "shift+F10" "alt+space"; do
    note "the window menu by $opener; its 关于 Skyraid shows the box; Enter closes it"
    if [ "$opener" = "right click" ]; then
        xdotool mousemove $((WIN_X + 300 * SCALE)) $((WIN_Y + BAR + 200 * SCALE)) click 3
    else
        key "$opener"
    fi
    wait_until "$LIMIT" "the window menu opening" popup_shown
    choose_about_in_window_menu
    check_about_box
    key Return
    back_to_game
done
key Escape
expect_exit 0
echo "PASS"
