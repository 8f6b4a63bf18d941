#!/usr/bin/env bash
# The game menu's one command through a whole game, the menu opened on every screen:
# 开始 starts a game; while playing 游戏中... is greyed and does nothing; after the game
# is over 继续 goes back to the title. There the table of high scores holds the game, and
# its 观看 plays the recording in a window of its own; then 开始 starts a game again.
. "$(dirname "$0")/lib.sh"
open_display
launch
find_game_window
wait_until "$LIMIT" "the title picture" title_shows

# Opens the game menu with Alt+G and chooses its command with Enter.
choose_command() {
    key alt+g
    wait_until "$LIMIT" "the game menu opening" menu_open
    key Return
}

note "the title screen: 开始 starts a game"
choose_command
wait_until "$LIMIT" "a game starting" playing

note "playing: the command is greyed, Enter on it does nothing"
choose_command
sleep 0.5
if menu_open; then
    key Escape
    wait_until "$LIMIT" "the menu closing" menu_closed
fi
game_running || fail "the program ended"
playing || fail "the game stopped"
wait_until "$LIMIT" "the game going on" field_moves "360 40"

note "playing on, firing, until the aliens have taken the car's three lives"
play_until_over

note "game over: 继续 goes back to the title screen"
choose_command
wait_until "$LIMIT" "the title screen" title_shows

note "the table of high scores holds the game"
[ -s "$SCORES" ] || fail "no high scores saved in $SCORES"
key alt+g
wait_until "$LIMIT" "the game menu opening" menu_open
key Down Return
TABLE=
find_table() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = "$(text_of HIGH_SCORES_CAPTION)" ] && TABLE=$w && return 0
    done
    return 1
}
wait_until "$LIMIT" "the table of high scores" find_table
wait_until "$LIMIT" "the table taking the keys" takes_keys "$TABLE"

note "观看, reached with the keys, plays the game's recording in a window of its own"
key Tab Return
VIEWER=
find_viewer() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        case "$(xdotool getwindowname "$w")" in
            "Skyraid — "*) VIEWER=$w && return 0 ;;
        esac
    done
    return 1
}
wait_until "$LIMIT" "the recording's window" find_viewer
"$CLOSE_WINDOW" "$VIEWER"
wait_until "$LIMIT" "the recording's window closing" eval '! find_viewer'
xdotool windowfocus "$TABLE" 2>/dev/null
key Escape
wait_until "$LIMIT" "the table closing" eval '! find_table'
wait_until "$LIMIT" "the main window taking the keys again" takes_keys "$WID"

note "the title screen again: 开始 starts a game"
choose_command
wait_until "$LIMIT" "a new game" playing

key Escape
expect_exit 0
recordings_verify
echo "PASS"
