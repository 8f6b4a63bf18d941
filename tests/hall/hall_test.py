#!/usr/bin/env python3
"""The hall of fame's API against a real database (SQLite or PostgreSQL), through a real
skyraid-hall process: players, runs verified by replaying them, refusals, the board,
and a server killed while it verifies.

    hall_test.py --hall PROGRAM --fixtures FOLDER --backend sqlite|postgresql"""
import argparse
import os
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--hall', required=True)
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
                check_refusals(hall, one, two)
                check_board(hall, one, two)
                assert hall.stop() == 0
            finally:
                hall.kill()
            check_kill_during_verification(args.hall, db, two)
        finally:
            if cluster:
                cluster.stop()
    print('skyraid-hall against %s: passed' % args.backend)


if __name__ == '__main__':
    main()
