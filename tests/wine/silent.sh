#!/usr/bin/env bash
# The portable zip, unpacked, without its musics folder: the game starts, plays and ends
# as usual, in silence, with no message box in the way.
. "$(dirname "$0")/lib.sh"
need_file "$PORTABLE_ZIP"
unzip -q "$PORTABLE_ZIP" -d "$WORK/unzipped"
game_dir=$(dirname "$(find "$WORK/unzipped" -name skyraid.exe)")
for file in skyraid.exe LICENSE.txt README.txt musics/Music.mid musics/Missile.wav; do
    [ -f "$game_dir/$file" ] || fail "no $file in the zip"
done
rm -r "$game_dir/musics"

start_wine_display
run_wine "$game_dir" wine skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
key Return
wait_until "$LIMIT" "a game starting" playing
xdotool keydown space
wait_until "$LIMIT" "a missile above the car" picture_found 138 1 290 0 60 400
xdotool keyup space
windows=$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "$windows windows on the screen, wanted only the game's"
key Escape
expect_exit 0
echo "PASS"
