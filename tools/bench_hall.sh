#!/usr/bin/env bash
# Measures the hall of fame server (a benchmark, not a test), from the release build:
#   1. verification speed: hours of play verified per CPU-second, on recordings the
#      simulator makes of the played-game script (a game lost, then the crowd that gathers
#      on the screens after it: the worst case for a tick);
#   2. board reads a second and their latency (p99) with wrk, SQLite and PostgreSQL side
#      by side, against PLAYERS players with RUNS proven runs (one game each);
#   3. accepted submissions a second, two processes sharing the PostgreSQL.
#
#   tools/bench_hall.sh [PLAYERS [RUNS]]     (default 100000 1000000)
#   HALL_BENCH_SECONDS=N                     how long wrk reads (default 20)
#   HALL_BENCH_SUBMISSIONS=N                 runs sent in part 3 (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
players=${1:-100000}
runs=${2:-1000000}
seconds=${HALL_BENCH_SECONDS:-20}
build=build/release
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target skyraid-sim skyraid-hall skyraid_hall_verify_bench >/dev/null
work=$(mktemp -d /tmp/skyraid-hall-bench.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${pg_data:-}" ] && $pg_run "$pg_bin/pg_ctl" -D "$pg_data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== verification (each in a child process, as the server does; CPU time of the children)"
for ticks in 1500 15000 45000; do
    "$build/tools/sim/skyraid-sim" --seed 2024 --ticks $ticks --input tools/sim/scripts/played-game.txt \
        --record "$work/run-$ticks.replay" --quiet >/dev/null
done
"$build/bench/skyraid_hall_verify_bench" --times 1 "$work"/run-*.replay

# seed_sqlite FILE / seed_postgres URL: PLAYERS players and RUNS accepted runs of one game
# each, with scores spread so that the board has to look at them all.
seed_sql() {  # $1: the dialect's numbers from 1 to COUNT, a FROM clause with a column n
    local series_players=${1//COUNT/$players} series_runs=${1//COUNT/$runs}
    cat <<SQL
INSERT INTO players (name, name_key, token_hash, created)
  SELECT 'player ' || n, 'player ' || n, 'hash ' || n, 1700000000 + n FROM $series_players;
INSERT INTO runs (player_id, sha256, recording, submitted, state, reason)
  SELECT 1 + (n * 7919) % $players, 'sha ' || n, CAST('x' AS BLOB_TYPE), 1700000000 + n, 'accepted', '' FROM $series_runs;
INSERT INTO games (run_id, game, player_id, score, ticks, submitted, week)
  SELECT id, 1, player_id, (id * 104729) % 50000, 1000 + id % 5000, submitted,
         (submitted / 86400 - (submitted / 86400 + 3) % 7) * 86400 FROM runs;
INSERT INTO best_games (week, player_id, score, submitted, run_id, game, ticks)
  SELECT w, player_id, score, submitted, run_id, game, ticks FROM (
    SELECT g.*, ROW_NUMBER() OVER (PARTITION BY w, g.player_id
                                   ORDER BY g.score DESC, g.submitted, g.run_id, g.game) AS place
    FROM (SELECT games.*, 0 AS w FROM games UNION ALL SELECT games.*, week AS w FROM games) g) ranked
  WHERE place = 1;
SQL
}

start_hall() {  # $1: --db URL; sets hall (its address) and hall_pid
    : >"$work/hall.out"
    "$build/hall/skyraid-hall" --listen 127.0.0.1:0 --db "$1" --role web --threads 8 >"$work/hall.out" 2>/dev/null &
    hall_pid=$!
    pids+=($hall_pid)
    until grep -q http "$work/hall.out"; do sleep 0.1; done
    hall=$(sed -n 's/.*\(http[^ ]*\) .*/\1/p' "$work/hall.out")
}

read_board() {  # $1: label, $2: address
    echo "-- $1: GET /api/board?period=all&limit=100, 4 connections, $seconds s"
    wrk -t2 -c4 -d"${seconds}s" --latency "${2}api/board?period=all&limit=100" | grep -E "Requests/sec|99%|Latency  "
    echo "-- $1: GET /api/board?period=week&limit=100"
    wrk -t2 -c4 -d"${seconds}s" --latency "${2}api/board?period=week&limit=100" | grep -E "Requests/sec|99%|Latency  "
}

echo "== board reads: $players players, $runs runs"
db="$work/hall.db"
"$build/hall/skyraid-hall" --role worker --db "sqlite:$db" >/dev/null 2>&1 &
pid=$!
until [ -s "$db" ] && python3 -c "import sqlite3,sys; sqlite3.connect(sys.argv[1]).execute('SELECT 1 FROM games')" "$db" 2>/dev/null; do sleep 0.2; done
kill $pid; wait $pid || true
seed_sql "(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < COUNT) SELECT n FROM s)" |
    sed 's/BLOB_TYPE/BLOB/' | python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.executescript(sys.stdin.read()); c.commit()" "$db"
start_hall "sqlite:$db"
read_board SQLite "$hall"
kill $hall_pid

pg_bin=$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb | tail -1)")
pg_data="$work/pg"
pg_run=""
if [ "$(id -u)" -eq 0 ]; then
    pg_run="runuser -u postgres --"
    chmod 777 "$work"
fi
$pg_run "$pg_bin/initdb" -D "$pg_data" -A trust -U postgres --no-sync >/dev/null
$pg_run "$pg_bin/pg_ctl" -D "$pg_data" -w -l "$work/pg.log" -o "-k $work -c listen_addresses='' -p 5432" start >/dev/null
url="postgresql:///postgres?host=$work&port=5432&user=postgres"
"$build/hall/skyraid-hall" --role worker --db "$url" >/dev/null 2>&1 &
pid=$!
until $pg_run "$pg_bin/psql" -h "$work" -U postgres -qtAc "SELECT 1 FROM games LIMIT 1" >/dev/null 2>&1; do sleep 0.2; done
kill $pid; wait $pid || true
seed_sql "generate_series(CAST(1 AS BIGINT), COUNT) AS n" | sed 's/BLOB_TYPE/BYTEA/' | $pg_run "$pg_bin/psql" -h "$work" -U postgres -q -v ON_ERROR_STOP=1
$pg_run "$pg_bin/psql" -h "$work" -U postgres -qc "VACUUM ANALYZE"
start_hall "$url"
read_board PostgreSQL "$hall"
kill $hall_pid

# Two processes sharing the PostgreSQL, each answering and verifying (one worker each):
# SUBMISSIONS distinct one-minute recordings sent to them in turn, four at a time; the
# time from the first request until the last run is accepted.
submissions=${HALL_BENCH_SUBMISSIONS:-200}
echo "== accepted submissions: two processes sharing PostgreSQL, $submissions one-minute runs"
halls=()
for side in 1 2; do
    "$build/hall/skyraid-hall" --listen 127.0.0.1:0 --db "$url" --role both --threads 4 \
        --player-writes 0 --address-writes 0 >"$work/hall-$side.out" 2>"$work/hall-$side.log" &
    pids+=($!)
    until grep -q http "$work/hall-$side.out"; do sleep 0.1; done
    halls+=("$(sed -n 's/.*\(http[^ ]*\) .*/\1/p' "$work/hall-$side.out")")
done
token=$(curl -sf -X POST -H 'Content-Type: application/json' -d '{"name":"Bench"}' "${halls[0]}api/players" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])')
mkdir -p "$work/sent"
for i in $(seq 1 "$submissions"); do
    { cat "$work/run-1500.replay"; echo "# $i"; } >"$work/sent/$i.replay"
done
accepted() {
    $pg_run "$pg_bin/psql" -h "$work" -U postgres -qtAc \
        "SELECT count(*) FROM runs r JOIN players p ON p.id = r.player_id WHERE p.name = 'Bench' AND r.state = 'accepted'"
}
start=$(date +%s.%N)
for i in $(seq 1 "$submissions"); do echo "$i ${halls[i % 2]}"; done |
    xargs -P4 -n2 sh -c 'curl -sf -o /dev/null -X POST -H "Authorization: Bearer $1" \
        -H "Content-Type: text/plain" --data-binary @"$2/sent/$3.replay" "$4api/runs"' _ "$token" "$work"
until [ "$(accepted)" -ge "$submissions" ]; do sleep 0.2; done
end=$(date +%s.%N)
awk -v n="$submissions" -v s="$start" -v e="$end" \
    'BEGIN { printf "-- %d runs accepted in %.1f s: %.1f accepted submissions a second\n", n, e - s, n / (e - s) }'
for side in 1 2; do
    echo "-- process $side verified $(grep -c ' accepted' "$work/hall-$side.log" || true) runs"
done
