#!/usr/bin/env bash
# The frame timer of the installed game, idle on the title screen: over 20 s it ticks
# 25.0 +- 0.2 times a second. Each tick ends by copying the frame onto the window through
# one user32.GetDC, so Wine's relay trace of that one call, with time stamps, counts the
# ticks from outside the program.
. "$(dirname "$0")/lib.sh"
SPAN=20
start_wine_display
run_wine "$INSTALL_DIR" WINEDEBUG=-all,+timestamp,+relay wine skyraid.exe
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
sleep $((SPAN + 3))
key Escape
expect_exit 0

# Lines like "1509.345:0114:Call user32.GetDC(00020044) ret=140001774". The program
# gets a window DC in two places, on a frame tick and on a paint: the ticks are the
# calls from the place that calls most. The first second is left out: the window is
# still being shown and painted then.
grep -a 'Call user32.GetDC(' "$GAME_LOG" >"$WORK/calls.txt"
tick_caller=$(grep -o 'ret=[0-9a-f]*' "$WORK/calls.txt" | sort | uniq -c | sort -rn | awk 'NR == 1 { print $2 }')
grep -a "$tick_caller\$" "$WORK/calls.txt" | awk -F: '{ print $1 }' >"$WORK/ticks.txt"
[ -s "$WORK/ticks.txt" ] || fail "no frame ticks traced"
read -r count span rate < <(awk -v span=$SPAN '
    NR == 1 { start = $1 + 1 }
    $1 >= start && $1 <= start + span { if (!n++) first = $1; last = $1 }
    END { if (n > 1) printf "%d %.3f %.3f\n", n, last - first, (n - 1) / (last - first) }
' "$WORK/ticks.txt")
note "$count ticks in $span s: $rate a second"
# When it fails, whether the ticks came late now and then (a busy machine) or all along.
awk 'NR > 1 { gap = ($1 - last) * 1000; n++; near += gap >= 35 && gap <= 45; if (gap > longest) longest = gap }
     { last = $1 }
     END { printf "-- intervals: %d, %d of them 35 to 45 ms, the longest %.0f ms\n", n, near, longest }' "$WORK/ticks.txt"
awk -v r="$rate" -v want=$((SPAN - 1)) -v s="$span" 'BEGIN { exit !(s >= want && r >= 24.8 && r <= 25.2) }' ||
    fail "$rate ticks a second over $span s, wanted 25.0 +- 0.2 over about $SPAN s"
echo "PASS"
