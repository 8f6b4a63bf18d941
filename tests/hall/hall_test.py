#!/usr/bin/env python3
"""The hall of fame's API against a real database (SQLite or PostgreSQL), through real
skyraid-hall processes: players, runs verified by replaying them (the fixtures, and runs
played in the three builds), refusals, the board, a server killed while it verifies, a
worker killed so, whose run another worker takes over once the claim is stale, and a run
over its CPU budget.

    hall_test.py --hall PROGRAM --sim SKYRAID_SIM --fixtures FOLDER --backend sqlite|postgresql"""
import argparse
import os
import subprocess
import tempfile
import urllib.error
import urllib.request

from hall_server import Hall, fixtures, games
from pg_cluster import Cluster


def check_players(hall):
    cases = [  # name, status, part of the reason
        ('Alice', 201, None),
        ('aLICE', 409, 'taken'),
        ('<script>', 400, 'letters'),
        ('', 400, '1 to 16'),
        ('a' * 17, 400, '1 to 16'),
        ('tab\there', 400, 'letters'),
        ('张三 b-_9', 201, None),
        ('Ωμέγα' * 3 + 'x', 201, None),  # 16 characters, 31 bytes
        ('ΩΜΈΓΑΩΜΈΓΑΩΜΈΓΑX', 409, 'taken'),
    ]
    for name, want, reason in cases:
        status, answer = hall.request('POST', '/api/players', {'name': name})
        assert status == want, (name, status, answer)
        if reason:
            assert reason in answer['error'], (name, answer)
        else:
            assert answer['player'] == name and len(answer['token']) == 64, answer
            assert answer['token'] not in ''.join(hall.log), 'a token in the log'
    status, answer = hall.request('POST', '/api/players', 'not json')
    assert status == 400, (status, answer)


def check_cross_origin(hall):
    """The game's page on another origin may read the API's answers (a refusal's too) and
    send a player's two requests with their headers; the board page is not shared."""
    preflight = {'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Methods': 'POST',
                 'Access-Control-Allow-Headers': 'Authorization, Content-Type'}
    cases = [  # method, path, body, status, headers wanted (None: absent)
        ('OPTIONS', '/api/players', None, 204, preflight),
        ('OPTIONS', '/api/runs', None, 204, preflight),
        ('GET', '/api/board', None, 200, {'Access-Control-Allow-Origin': '*'}),
        ('POST', '/api/players', b'not json', 400, {'Access-Control-Allow-Origin': '*'}),
        ('GET', '/', None, 200, {'Access-Control-Allow-Origin': None}),
    ]
    for method, path, body, status, headers in cases:
        request = urllib.request.Request(hall.url.rstrip('/') + path, data=body, method=method,
                                         headers={'Origin': 'http://page.example'})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                got, said = answer.status, answer.headers
        except urllib.error.HTTPError as error:
            got, said = error.code, error.headers
        assert got == status, (method, path, got)
        for name, value in headers.items():
            assert said.get(name) == value, (method, path, name, said.get(name))


def check_runs(hall, one, two):
    token = hall.player('Runner')
    run_ids = {}
    for label, recording in (('one', one), ('two', two)):
        status, answer = hall.submit(token, recording)
        assert status == 202 and answer['status'] == 'pending', (label, status, answer)
        run_ids[label] = answer['run']
    status, answer = hall.submit(token, one)
    assert status == 200 and answer['run'] == run_ids['one'], ('the same recording again', status, answer)
    for label, recording in (('one', one), ('two', two)):
        run = hall.settled(run_ids[label])
        assert run['status'] == 'accepted' and run['games'] == games(recording), (label, run)
        assert run['player'] == 'Runner' and run['reason'] == '', run
        status, raw = hall.request('GET', '/api/runs/%d/recording' % run_ids[label])
        assert status == 200 and raw == recording.encode(), label


def altered_score(recording):
    lines = recording.split('\n')
    last_over = max(i for i, line in enumerate(lines) if line.startswith('over '))
    words = lines[last_over].split()
    words[3] = str(int(words[3]) + 900)
    lines[last_over] = ' '.join(words)
    return '\n'.join(lines), int(words[1]), int(words[3]), int(words[3]) - 900


def replayed_scores(sim, path):
    """(game, score) of each game skyraid-sim ends as it replays the recording: the score
    on the tick its game-over screen comes."""
    result = subprocess.run([sim, '--replay', path, '--verify', '--dump'], capture_output=True, text=True)
    assert result.returncode == 0, (path, result.stderr)
    scores, state = [], None
    for line in result.stdout.splitlines():
        words = line.split()
        if words[:1] == ['tick']:
            if state == 'playing' and words[3] == 'gameover':
                scores.append((len(scores) + 1, int(words[5])))
            state = words[3]
    return scores


def check_builds_recordings(hall, sim):
    """Runs played with real keys in the Linux window, the Windows build under Wine and the
    page (recordings/, made by tools/make_hall_recordings.sh) are accepted, with the
    scores skyraid-sim replays them to."""
    token = hall.player('Builds')
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'recordings')
    for build in ('linux', 'windows', 'web'):
        path = os.path.join(folder, build + '.replay')
        with open(path, encoding='utf-8') as f:
            recording = f.read()
        status, answer = hall.submit(token, recording)
        assert status == 202, (build, status, answer)
        run = hall.settled(answer['run'])
        assert run['status'] == 'accepted' and run['games'] == games(recording), (build, run)
        scores = replayed_scores(sim, path)
        assert scores and [(g['game'], g['score']) for g in run['games']] == scores, (build, run, scores)


def check_refusals(hall, one, two):
    token = hall.player('Cheater')
    altered, game, claimed, real = altered_score(two)
    lines_one = one.split('\n')
    first_over = next(i for i, line in enumerate(lines_one) if line.startswith('over '))
    before_over = '\n'.join(lines_one[:first_over // 2]) + '\n'
    lines_two = two.split('\n')
    after_first = next(i for i, line in enumerate(lines_two) if line.startswith('over ')) + 1
    crashed = '\n'.join(lines_two[:after_first + 2])  # the last line cut short, no end line
    too_long = 'skyraid-replay 1\nseed 1\n' + 'f 100000 -\n' * 6
    # label, token, body, status at once, then (state, part of the reason) once verified
    cases = [
        ('a game over altered', token, altered, 202,
         ('rejected', 'game %d: score %d recorded, %d replayed' % (game, claimed, real))),
        ('cut before any game over', token, before_over, 202, ('rejected', 'before any game ended')),
        ('cut after game 1', token, crashed, 202, ('accepted', 'cut short')),
        ('garbage', token, 'MZ\x00\x01garbage\nmore\n', 400, None),
        ('another version of the rules', token, 'skyraid-replay 2\nseed 1\n', 400, None),
        ('longer than six hours', token, too_long, 400, None),
        ('2 MB', token, one + '#' * (2 << 20), 413, None),
        ('empty', token, '', 400, None),
        ('a wrong token', '0' * 64, one + '# another\n', 401, None),
        ('no token', None, one + '# another\n', 401, None),
    ]
    reasons = {'garbage': 'not a Skyraid recording', 'another version of the rules': 'rules version 2',
               'longer than six hours': 'six hours', '2 MB': '1 MB', 'a wrong token': 'token',
               'no token': 'token'}
    for label, who, body, want, verified in cases:
        status, answer = hall.submit(who, body) if who else hall.request('POST', '/api/runs', body)
        assert status == want, (label, status, answer)
        if label in reasons:
            assert reasons[label] in answer['error'], (label, answer)
        if verified:
            run = hall.settled(answer['run'])
            state, reason = verified
            assert run['status'] == state and reason in run['reason'], (label, run)
            want_games = games(crashed)[:1] if state == 'accepted' else []
            assert run['games'] == want_games, (label, run)


def check_board(hall, one, two):
    # One entry each, their best game; a tie goes to the earlier submission.
    early, late, other = hall.player('Early'), hall.player('Late'), hall.player('Other')
    best_one = max(g['score'] for g in games(one))
    best_two = max(g['score'] for g in games(two))
    submissions = [(early, one + '# early\n'), (early, two + '# early\n'), (late, one + '# late\n'),
                   (other, two + '# other\n')]
    for token, recording in submissions:
        status, answer = hall.submit(token, recording)
        assert status == 202, (status, answer)
        hall.settled(answer['run'])
    for period in ('all', 'week'):
        status, board = hall.request('GET', '/api/board?period=%s&limit=100' % period)
        assert status == 200 and board['period'] == period, board
        mine = [e for e in board['entries'] if e['player'] in ('Early', 'Late', 'Other')]
        assert [(e['player'], e['score']) for e in mine] == [
            ('Early', best_one), ('Late', best_one), ('Other', best_two)], board
        ranks = [e['rank'] for e in board['entries']]
        assert ranks == list(range(1, len(ranks) + 1)), board
        players = [e['player'] for e in board['entries']]
        assert len(players) == len(set(players)), board
    status, board = hall.request('GET', '/api/board?limit=1')
    assert status == 200 and len(board['entries']) == 1, board
    for query in ('period=year', 'limit=0', 'limit=x'):
        status, _ = hall.request('GET', '/api/board?' + query)
        assert status == 400, query
    status, page = hall.request('GET', '/')
    assert status == 200 and b'board.js' in page


def check_kill_during_verification(program, db, two):
    """kill -9 while a run is verified: started again, the server verifies it."""
    hall = Hall(program, db, '--player-writes', '2', '--address-writes', '0')
    token = hall.player('Patient')
    status, answer = hall.submit(token, two + '# killed\n')
    assert status == 202, answer
    run = answer['run']
    hall.wait_for_log('run %d claimed' % run)
    hall.kill()
    assert not any('run %d accepted' % run in line for line in hall.log), \
        'the run was verified before the kill could interrupt it'
    hall = Hall(program, db, '--player-writes', '2', '--address-writes', '0')
    hall.wait_for_log('go back to the queue')
    verified = hall.settled(run)
    assert verified['status'] == 'accepted' and verified['games'] == games(two), verified
    # The limit of writes per player: two a minute here.
    statuses = [hall.submit(token, two + '# %d\n' % i)[0] for i in range(3)]
    assert statuses == [202, 202, 429], statuses
    assert hall.stop() == 0


def check_stale_claim(program, db, long_run, short_run):
    """A worker killed while it verifies: its claim, while fresh, is left alone by another
    worker on the same database; once older than the lease, the other takes the run over,
    and the run is accepted once."""
    quiet = ('--player-writes', '0', '--address-writes', '0')
    web = Hall(program, db, '--role', 'web', *quiet)
    workers = []
    try:
        token = web.player('Lease')
        status, answer = web.submit(token, long_run)
        assert status == 202, answer
        run = answer['run']
        first = Hall(program, db, '--role', 'worker', name='worker-a')
        workers.append(first)
        first.wait_for_log('run %d claimed by worker-a' % run)
        first.kill()
        status, answer = web.request('GET', '/api/runs/%d' % run)
        assert answer['status'] == 'pending', ('verified before the kill could interrupt it', answer)

        # The default lease (ten minutes here): a run submitted after the claimed one is
        # verified, which shows this worker has looked at the queue, past the claimed run.
        status, answer = web.submit(web.player('After'), short_run)
        assert status == 202, answer
        fresh = Hall(program, db, '--role', 'worker', name='worker-b')
        workers.append(fresh)
        fresh.wait_for_log('run %d accepted' % answer['run'])
        status, answer = web.request('GET', '/api/runs/%d' % run)
        assert answer['status'] == 'pending', ('a fresh claim taken over', answer)
        assert not any('run %d claimed' % run in line for line in fresh.log), ''.join(fresh.log)
        assert fresh.stop() == 0

        stale = Hall(program, db, '--role', 'worker', '--claim-lease', '1', name='worker-b')
        workers.append(stale)
        stale.wait_for_log('run %d claimed by worker-b' % run)
        verified = web.settled(run)
        assert verified['status'] == 'accepted' and verified['games'] == games(long_run), verified
        status, board = web.request('GET', '/api/board?limit=1000')
        mine = [e for e in board['entries'] if e['player'] == 'Lease']
        best = max(games(long_run), key=lambda g: g['score'])
        assert [(e['run'], e['game'], e['score']) for e in mine] == [(run, best['game'], best['score'])], board
        assert stale.stop() == 0
        said = [line for hall in workers for line in hall.log if 'run %d accepted' % run in line]
        assert len(said) == 1, said
    finally:
        for hall in workers + [web]:
            hall.kill()


def check_cpu_budget(program, db, two, short_run):
    """A run that needs more CPU than --cpu-budget is rejected for it, and the worker goes on
    to the next run."""
    # Two games, then nearly six hours on the title (531,500 ticks of the 540,000 allowed),
    # cut short as a crash leaves it: a run that proves its two games, given the time. An
    # hour of ordinary play takes about 2.4 s of one core here (the release build; the
    # title's crowd costs more): this takes 14 s or more, so a machine would have to be
    # 14 times as fast as this one to fit it in a budget of 1 s. CPU time, not wall time:
    # a busy machine verifies it as slowly, and it is stopped as soon.
    lines = two.split('\n')
    end = next(i for i, line in enumerate(lines) if line.startswith('end '))
    endless = '\n'.join(lines[:end] + ['f 530000 -', ''])
    hall = Hall(program, db, '--cpu-budget', '1', '--player-writes', '0', '--address-writes', '0')
    try:
        token = hall.player('Budget')
        runs = []
        for body in (endless, short_run):
            status, answer = hall.submit(token, body)
            assert status == 202, answer
            runs.append(answer['run'])
        over, after = (hall.settled(run) for run in runs)
        assert over['status'] == 'rejected' and over['games'] == [], over
        assert over['reason'] == 'took more than its CPU budget of 1 s', over
        assert after['status'] == 'accepted' and after['games'] == games(short_run), after
        assert hall.stop() == 0
    finally:
        hall.kill()


def recorded(sim, folder, seed, ticks):
    """A run the simulator plays and records: the played-game script's keys, then the
    crowd that gathers on the title after its last game."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'sim', 'scripts',
                          'played-game.txt')
    path = os.path.join(folder, 'seed-%d-%d.replay' % (seed, ticks))
    subprocess.run([sim, '--seed', str(seed), '--ticks', str(ticks), '--input', script, '--record', path,
                    '--unseen', '--quiet'], check=True, stdout=subprocess.DEVNULL)
    with open(path, encoding='utf-8') as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--hall', required=True)
    parser.add_argument('--sim', required=True)
    parser.add_argument('--fixtures', required=True)
    parser.add_argument('--backend', choices=('sqlite', 'postgresql'), required=True)
    args = parser.parse_args()
    one, two = fixtures(args.fixtures)
    with tempfile.TemporaryDirectory(prefix='skyraid-hall-') as folder:
        cluster = Cluster(folder) if args.backend == 'postgresql' else None
        db = cluster.url if cluster else 'sqlite:' + os.path.join(folder, 'hall.db')
        try:
            hall = Hall(args.hall, db, '--player-writes', '0', '--address-writes', '0')
            try:
                check_players(hall)
                check_cross_origin(hall)
                check_runs(hall, one, two)
                check_builds_recordings(hall, args.sim)
                check_refusals(hall, one, two)
                check_board(hall, one, two)
                assert hall.stop() == 0
            finally:
                hall.kill()
            check_kill_during_verification(args.hall, db, two)
            # Three games, then a crowd of some 600 sprites: seconds of CPU to verify (4 s
            # in the debug build here, 3 s under ASan), so the kill, which follows the
            # claim's log line within milliseconds, lands while the run is verified; were it
            # ever too late, the test says so rather than passing.
            check_stale_claim(args.hall, db, recorded(args.sim, folder, 2024, 20000), one + '# after\n')
            check_cpu_budget(args.hall, db, two, one + '# budget\n')
        finally:
            if cluster:
                cluster.stop()
    print('skyraid-hall against %s: passed' % args.backend)


if __name__ == '__main__':
    main()
