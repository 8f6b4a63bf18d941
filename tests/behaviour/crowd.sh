#!/usr/bin/env bash
# A title screen crowded by a long wait still answers at once: the program opens on the
# title as five minutes left alone make it (--idle: the very frame ticks of the wait,
# played before the window shows, some three hundred sprites); M mutes, the 关于 menu
# opens the About box and Esc closes it, F11 covers the screen and F11 again brings the
# window back, Enter starts a game and Esc ends the program, each promptly.
. "$(dirname "$0")/lib.sh"
open_display
start_window_manager

# What "promptly" means. A queue that serves the frame ticks before the input never
# serves a key while every frame of the crowd takes longer than the timer's period (the
# Windows build did that: M took minutes); no bound passes that. The bound need only
# stand well above what a busy machine takes to show a key's effect, about a second: a
# third of the limit any one thing may take to show, which SKYRAID_TEST_LIMIT raises.
PROMPT=$((LIMIT / 3))
answers() {
    local keys=$1 what=$2 started
    shift 2
    started=$(date +%s%N)
    key $keys
    wait_until "$PROMPT" "$what after $keys, promptly" "$@"
    note "$keys: $what after $((($(date +%s%N) - started) / 1000000)) ms"
}
screen_covered() {
    read_geometry "$WID"
    [ "$WIN_X,$WIN_Y,${WIN_W}x$WIN_H" = "0,0,1024x768" ]
}
windowed() {
    read_geometry "$WID"
    [ "$WIN_W" -eq 600 ]
}

GAME_ARGS="--idle 300" launch
GAME_ARGS=
# The window shows once the five minutes have been played: 7,500 ticks, which take the
# sanitizers' build minutes on a busy machine.
LIMIT=$((LIMIT * 10)) find_game_window
wait_until "$LIMIT" "the crowded title" title_shows
# The three kinds of alien, eight frames each, seen whole (the crowd hides many).
aliens=0
for picture in 129 134 142; do aliens=$((aliens + $(picture_count $picture 8 0 0 600 450))); done
[ "$aliens" -ge 30 ] || fail "$aliens aliens seen whole on the title after five minutes, not a crowd"
note "$aliens aliens seen whole on the title"

answers m "mute = 1 saved" settings_say "mute = 1"
answers alt+a "the 关于 menu opening" menu_open
answers Return "the About box" about_shown
answers Escape "the About box closing" eval '! about_shown'
wait_until "$LIMIT" "the main window taking the keys again" main_takes_keys
answers F11 "the screen covered" screen_covered
answers F11 "the window back" windowed
answers Return "a game starting" playing
answers Escape "the program ending" game_ended
expect_exit 0
echo "PASS"
