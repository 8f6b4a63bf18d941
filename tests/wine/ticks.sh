#!/usr/bin/env bash
# The frame timer of the installed game, idle on the title screen: over 20 s the median
# interval between its ticks is 40 ms (38 to 42). Each tick ends by copying the frame onto
# the window through one user32.GetDC, so Wine's relay trace of that one call, with time
# stamps, counts the ticks from outside the program.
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
# What a fault moves: the typical interval between ticks. A plain 40 ms SetTimer ticks on
# the 15.6 ms clock (every 47 ms); ticks that come late on a busy machine and are dropped
# move the mean rate, not the median. The mean rate is only reported (and measured in
# tools/measure_timing.sh).
read -r count span rate median near longest < <(awk -v span=$SPAN '
    NR == 1 { start = $1 + 1 }
    $1 >= start && $1 <= start + span {
        if (n++) { gap[n - 1] = ($1 - last) * 1000; near += gap[n - 1] >= 35 && gap[n - 1] <= 45
                   if (gap[n - 1] > longest) longest = gap[n - 1] }
        else first = $1
        last = $1
    }
    END {
        if (n < 3) exit 1
        m = n - 1
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (gap[j] < gap[i]) { t = gap[i]; gap[i] = gap[j]; gap[j] = t }
        median = m % 2 ? gap[(m + 1) / 2] : (gap[m / 2] + gap[m / 2 + 1]) / 2
        printf "%d %.3f %.3f %.2f %d %.0f\n", n, last - first, (n - 1) / (last - first), median, near, longest
    }
' "$WORK/ticks.txt") || fail "too few frame ticks traced"
note "$count ticks in $span s: $rate a second; median interval $median ms, $near of $((count - 1)) within 35 to 45 ms, the longest $longest ms"
awk -v m="$median" -v s="$span" -v want=$((SPAN / 2)) 'BEGIN { exit !(s >= want && m >= 38 && m <= 42) }' ||
    fail "median interval $median ms over $span s, wanted 38 to 42 ms over at least $((SPAN / 2)) s"
echo "PASS"
