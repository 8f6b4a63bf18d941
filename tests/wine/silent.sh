#!/usr/bin/env bash
# The portable zip, unpacked, without its musics folder: the game starts, plays and ends
# as usual, with no message box in the way, and asks Windows to play nothing: a sound
# whose file is missing never reaches winmm, where PlaySound would ring the system's
# alert sound in its place. The prefix has no audio driver, so nothing can be heard:
# Wine's relay trace of winmm's PlaySoundW and mciSendStringW (set up by prefix.sh)
# shows what the program asks for instead.
. "$(dirname "$0")/lib.sh"
need_file "$PORTABLE_ZIP"
unzip -q "$PORTABLE_ZIP" -d "$WORK/unzipped"
game_dir=$(dirname "$(find "$WORK/unzipped" -name skyraid.exe)")
for file in skyraid.exe LICENSE.txt README.txt musics/Music.mid musics/Missile.wav; do
    [ -f "$game_dir/$file" ] || fail "no $file in the zip"
done
rm -r "$game_dir/musics"

start_wine_display
run_wine "$game_dir" WINEDEBUG=-all,+relay wine skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
key Return
wait_until "$LIMIT" "a game starting" playing
xdotool keydown space
wait_until "$LIMIT" "a missile above the car" picture_found 138 1 290 0 60 400
xdotool keyup space
key s
windows=$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "$windows windows on the screen, wanted only the game's"
key Escape
expect_exit 0

# Lines like 'Call winmm.PlaySoundW(00000000,00000000,00000000) ret=...' and
# 'Call winmm.mciSendStringW(... L"play bgmusic",...)'. On its way out the program stops
# every sound (a PlaySoundW with no sound, and "close all"), which shows that the trace
# was on.
grep -a 'Call winmm\.' "$GAME_LOG" >"$WORK/calls.txt"
grep -q 'PlaySoundW(0*,' "$WORK/calls.txt" && grep -q 'mciSendStringW(.*close all' "$WORK/calls.txt" ||
    { cat "$WORK/calls.txt"; fail "no trace of winmm's calls: is the prefix's RelayInclude set (prefix.sh)?"; }
grep 'PlaySoundW(' "$WORK/calls.txt" | grep -v 'PlaySoundW(0*,' &&
    fail "a sound without its file was handed to PlaySound"
grep -i 'mciSendStringW(.*"open' "$WORK/calls.txt" && fail "music without its file was opened"
echo "PASS"
