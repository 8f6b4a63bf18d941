#!/usr/bin/env bash
# The main window itself: no display means a clear message and status 1; the window
# has its caption and icon, a minimum size of a whole 1x frame, keeps the picture whole and centred when resized,
# pauses while another window has the focus and lets go of every key then; Alt+F4
# ends the program with status 0. (That Enter leaves the window open is play.sh's.)
. "$(dirname "$0")/lib.sh"

note "no display: message 103 on stderr, status 1, no hang"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$SKYRAID" >"$WORK/nodisplay.log" 2>&1
status=$?
[ $status -eq 1 ] || { cat "$WORK/nodisplay.log"; fail "status $status without a display, wanted 1"; }
grep -qF "$(text_of DISPLAY_FAILED)" "$WORK/nodisplay.log" || { cat "$WORK/nodisplay.log"; fail "no start-up failure message"; }

start_xvfb
start_game
wait_until "$LIMIT" "the title picture" title_shows

note "the icon: 48 x 48 pixels with alpha"
xprop -id "$WID" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the window has no icon"

note "the window cannot be made smaller than one whole 1x frame, 600 x 470"
xprop -id "$WID" WM_NORMAL_HINTS | grep -q "minimum size: 600 by 470" || fail "no minimum size of 600 x 470"

note "resized larger: the picture stays whole (1x here), centred, black around it"
xdotool windowsize "$WID" 800 600
black_around_centred_picture() {
    shot "$WORK/big.ppm"
    [ "$(check count "$WORK/big.ppm" 000000 0 0 0 100 600)" -eq $((100 * 600)) ] &&
        [ "$(check count "$WORK/big.ppm" 000000 0 700 0 100 600)" -eq $((100 * 600)) ] &&
        [ "$(check count "$WORK/big.ppm" 000000 0 100 0 600 65)" -eq $((600 * 65)) ]
}
wait_until "$LIMIT" "black beside and above the picture" black_around_centred_picture
at_least "$(check -o 100,$((65 + BAR)) picture "$WORK/big.ppm" 141 142 100)" 1.0 || fail "the title is not centred at 1x"
xdotool windowsize "$WID" 300 200
sleep 0.5
xdotool windowsize "$WID" 600 $((450 + BAR))
wait_until "$LIMIT" "the title after shrinking and growing back" title_shows

note "another window takes the focus: the game pauses and lets go of the keys"
key Return
wait_until "$LIMIT" "a game starting" playing
command -v xmessage >/dev/null || fail "xmessage is missing (package x11-utils)"
xmessage -geometry +0+0 "elsewhere" &
OTHER=$(find_window '^xmessage$') || exit 1
xdotool keydown space
sleep 0.5
xdotool windowfocus "$OTHER"
wait_until "$LIMIT" "the other window taking the focus" has_focus "$OTHER"
xdotool keyup space   # goes to the other window: the game never sees Space go up
field_stands_still() { ! field_moves; }
wait_until "$LIMIT" "the game pausing" field_stands_still
xdotool windowfocus "$WID"
wait_until "$LIMIT" "the focus coming back" has_focus "$WID"
# Missiles in flight leave the field within 3 s of play; a stuck Space would keep firing
# one every 7th tick, so the sky would never be clear of them.
no_missile() { ! picture_found 138 1 0 0 600 400; }
wait_until "$LIMIT" "the sky clear of missiles (Space stuck down after the focus came back?)" no_missile

note "Alt+F4 ends the program with status 0"
key alt+F4
expect_exit 0
echo "PASS"
