#!/usr/bin/env bash
# The installed game, as Windows draws it: the menu bar in the test's language; the HUD's texts in
# Windows' own font; a click elsewhere closes a drop-down. What the game does with keys,
# menus and dialogs is the behaviour suite's (tests/behaviour), run on both programs.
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

note "Enter: the HUD in white"
key Return
wait_until "$LIMIT" "the life icons" playing
shot "$WORK/playing.ppm"
# "Magic 1" at (507, 10) and "Score 0" at (507, 30), white, in Windows' own font.
for y in 10 30; do
    ink=$(check $FIELD count "$WORK/playing.ppm" ffffff 40 505 $y 90 16)
    [ "$ink" -ge 20 ] || fail "no white HUD text at y $y ($ink pixels)"
done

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
