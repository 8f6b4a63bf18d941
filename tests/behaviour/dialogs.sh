#!/usr/bin/env bash
# The About box and the window menu: 关于 (by keys and by the mouse) opens the box centred
# on the game's window; the game stands still under it and goes on where it stood when Esc,
# Enter or its close box closes it. The window menu opens by a right click, by Shift+F10
# and by Alt+Space, and its 关于 Skyraid entry shows the same box.
. "$(dirname "$0")/lib.sh"
open_display
launch
find_game_window
start_from_title
CLEAR="360 40"   # a band of the field below the box, above the ground

# Waits for the About box and checks it: centred on the game's window, the game still.
check_about_box() {
    wait_until "$LIMIT" "the About box" about_shown
    local dx dy
    read -r dx dy < <(about_offset)
    [ -n "${dy:-}" ] || fail "cannot tell where the About box is"
    # Within a caption's height: a box's caption may be drawn by the window manager.
    [ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ] ||
        fail "the About box is not centred on the game's window ($dx, $dy off)"
    wait_until "$LIMIT" "the game standing still under the box" field_still "$CLEAR"
}
back_to_game() {
    wait_until "$LIMIT" "the About box closing" eval '! about_shown'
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

note "the 关于 menu by keys again; the box's close box closes it"
keep_playing
key alt+a
wait_until "$LIMIT" "the 关于 menu opening" menu_open
key Return
check_about_box
close_about
back_to_game

note "the 关于 menu by the mouse: a click on its title, one on its item; Enter closes the box"
if can own_menus; then
    # The titles' places in the program's font: 8 pixels a narrow character, 16 a wide one,
    # 7 either side of a title.
    label_width() { python3 -c 'import sys; print(sum(8 if ord(c) < 0x1100 else 16 for c in sys.argv[1]))' "$1"; }
    ABOUT_X=$(($(label_width "$(shown GAME_MENU)") + 14 + ($(label_width "$(shown ABOUT_MENU)") + 14) / 2))
    keep_playing
    click_field $ABOUT_X -10
    wait_until "$LIMIT" "the 关于 menu opening" menu_open
    click_field $((ABOUT_X + 10)) 14
    check_about_box
    key Return
    back_to_game
else
    note "(not on $BACKEND: its menu bar is laid out in a font of the system's)"
fi

for opener in "right click" "shift+F10" "alt+space"; do
    note "the window menu by $opener; its 关于 Skyraid shows the box; Enter closes it"
    keep_playing
    if [ "$opener" = "right click" ]; then
        click_field 300 200 3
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
