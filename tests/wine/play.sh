#!/usr/bin/env bash
# The installed game, played: the menu bar in the test's language; Enter starts a game with the car
# and the HUD; Space fires; the About menu opens the About box, which stops the game
# until Enter closes it; Alt+G drops the game menu down; Esc ends the program with
# status 0.
. "$(dirname "$0")/lib.sh"
start_wine_display
run_wine "$INSTALL_DIR" wine skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows

note "the menu bar's titles $(shown GAME_MENU) and $(shown ABOUT_MENU), not in boxes"
# With no Chinese in the font every character is the same box, and the titles' first
# columns of ink match; in Chinese, as in English, they differ.
menu_titles_differ() {
    convert "ppm:$1" -crop "600x$BAR+$ORIGIN_X+$ORIGIN_Y" +repage -colorspace gray -threshold 50% \
        -compress none pbm:- | awk '
        NR == 1 { next }
        NR == 2 { w = $1; h = $2; next }
        { for (i = 1; i <= NF; i++) { bit[n % w, int(n / w)] = $i; n++ } }
        END {
            gap = 99
            for (x = 0; x < w; x++) {
                ink = 0
                for (y = 0; y < h; y++) ink += bit[x, y]
                if (ink) { if (gap >= 6) start[titles++] = x; gap = 0 } else gap++
            }
            if (titles < 2) exit 1
            for (x = 0; x < 10; x++) for (y = 0; y < h; y++)
                if (bit[start[0] + x, y] != bit[start[1] + x, y]) exit 0
            exit 1
        }'
}
shot "$WORK/title.ppm"
menu_titles_differ "$WORK/title.ppm" || fail "the menu bar's titles are not drawn in their letters"

note "Enter: a game with the car and the HUD"
key Return
wait_until "$LIMIT" "the life icons" playing
shot "$WORK/playing.ppm"
for x in 505 530 555; do
    at_least "$(check $FIELD picture "$WORK/playing.ppm" 139 $x 50)" 1.0 || fail "no life icon at x $x"
done
at_least "$(check $FIELD picture "$WORK/playing.ppm" 131 300 405)" 0.8 || fail "no car at (300, 405)"
at_least 0.5 "$(check $FIELD picture "$WORK/playing.ppm" 141 142 100)" || fail "the title is still shown"
# "Magic 1" at (507, 10) and "Score 0" at (507, 30), white, in Windows' own font.
for y in 10 30; do
    ink=$(check $FIELD count "$WORK/playing.ppm" ffffff 40 505 $y 90 16)
    [ "$ink" -ge 20 ] || fail "no white HUD text at y $y ($ink pixels)"
done

note "Space held: missiles fly up from the car"
xdotool keydown space
wait_until "$LIMIT" "a missile above the car" picture_found 138 1 290 0 60 400
xdotool keyup space

note "the About box: the game stands still under it; Enter closes it"
# Its caption is "关于 Skyraid" or "About Skyraid"; patterns stay in ASCII, whatever the
# locale.
ABOUT_NAME='. Skyraid$'
about_closed() { [ -z "$(xdotool search --onlyvisible --name "$ABOUT_NAME" 2>/dev/null)" ]; }
CLEAR_BANDS="200 170"   # below the box, above the ground
key alt+a
sleep 0.3
key Return
find_window "$ABOUT_NAME" >/dev/null || exit 1
wait_until "$LIMIT" "the game standing still" eval '! field_moves "$CLEAR_BANDS"'
key Return
wait_until "$LIMIT" "the About box closing" about_closed
wait_until "$LIMIT" "the game going on" field_moves "$CLEAR_BANDS"
playing || fail "the game did not go on"

note "Alt+G: the game menu drops down below its title; a click elsewhere closes it"
# The drop-down is white with its one item highlighted in Wine's blue; the sky below the
# menu bar is black with a few stars.
menu_pixels() {
    shot "$WORK/menu.ppm"
    echo $(($(check $FIELD count "$WORK/menu.ppm" ffffff 24 0 0 70 20) +
        $(check $FIELD count "$WORK/menu.ppm" 3096fa 24 0 0 70 20)))
}
popup_open() { [ "$(menu_pixels)" -gt 600 ]; }
popup_closed() { [ "$(menu_pixels)" -lt 50 ]; }
key alt+g
wait_until "$LIMIT" "the game menu opening" popup_open
xdotool mousemove $((ORIGIN_X + 300)) $((ORIGIN_Y + BAR + 250)) click 1
wait_until "$LIMIT" "the game menu closing" popup_closed

note "Esc: status 0"
key Escape
expect_exit 0
echo "PASS"
