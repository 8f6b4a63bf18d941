#!/usr/bin/env python3
"""The board page in headless Chromium, served by skyraid-hall with the browser build
under /play/: a proven run shows as an entry, its name as text, and its 观看 opens the
browser build watching that recording, fetched from the server and kept for that tab
only (not among the player's own recordings), its frames those skyraid-sim --shot draws
of the recording at the same ticks, pixel for pixel.

    hall_page_test.py --hall PROGRAM --fixtures FOLDER --web BUILD_DIR

SKYRAID_SIM, PNG_TO_PPM and SHOT_CHECK in the environment, as for tests/web."""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web'))
from driver import CHROMEDRIVER, CHROMIUM, Browser, decode_frame, wait_until, with_test_hooks  # noqa: E402
from hall_server import Hall, fixtures, games  # noqa: E402
from sim_frames import differences  # noqa: E402

LIMIT = 120
# Field frames of the watched game, compared with skyraid-sim --shot: early in it, and
# with a crowd of aliens and missiles (the fixture's game lasts 725 ticks).
WATCHED = [40, 300, 600]
REPLAYS = '/home/web_user/.local/state/skyraid/replays'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--hall', required=True)
    parser.add_argument('--fixtures', required=True)
    parser.add_argument('--web', required=True)
    args = parser.parse_args()
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.access(tool, os.X_OK):
            print('SKIP: %s is missing (packages: chromium chromium-driver)' % tool)
            return 77
    one = fixtures(args.fixtures)[0]
    with tempfile.TemporaryDirectory(prefix='skyraid-hall-page-') as folder:
        web = with_test_hooks(args.web, tempfile.mkdtemp(prefix='web-', dir=folder))
        hall = Hall(args.hall, 'sqlite:' + os.path.join(folder, 'hall.db'), '--web', web)
        browser = None
        try:
            name = 'Tom_Jerry 猫'
            status, answer = hall.submit(hall.player(name), one)
            assert status == 202, answer
            run = hall.settled(answer['run'])
            assert run['status'] == 'accepted', run
            best = max(g['score'] for g in games(one))

            browser = Browser(language='zh-CN', work=folder)
            browser.navigate(hall.url)
            rows = wait_until('the board showing an entry', lambda: browser.script(
                "var r = document.querySelectorAll('#entries tr'); return r.length ? "
                "Array.from(r[0].cells).map(function (c) { return c.textContent; }) : null"), LIMIT)
            assert rows[:3] == ['1', name, str(best)], rows
            link = browser.script("return document.querySelector('#entries tr a').getAttribute('href')")
            assert link.startswith('/play/?watch=%2Fapi%2Fruns%2F'), link
            assert browser.script("return document.querySelector('#entries tr a').textContent") == '观看'

            frames = ','.join(map(str, WATCHED))
            browser.navigate(hall.url.rstrip('/') + link + '&test-frames=' + frames)
            wait_until('the browser build started', lambda: browser.script(
                'return window.skyraidTest && skyraidTest.ready'), LIMIT)
            state = browser.script('return {args: skyraidTest.args, exited: skyraidTest.exited, '
                                   'stderr: skyraidTest.stderr}')
            assert not state['exited'] and '--replay' in state['args'], state
            watched = state['args'][state['args'].index('--replay') + 1]
            text = browser.script('return skyraidTest.readFile(arguments[0])', REPLAYS + '/' + watched)
            assert text == one, 'the page watches something else than the recording sent'

            # Watching game 1, nothing is skipped: the viewer plays a recorded frame tick on
            # each of its own and draws it, as the page drew it when it was recorded.
            wait_until('field frame %d of the watched game' % WATCHED[-1], lambda: browser.script(
                'return skyraidTest.fieldFrames') > WATCHED[-1], LIMIT)
            frames = {n: decode_frame(browser.script('return skyraidTest.frame(arguments[0])', n)) for n in WATCHED}
            assert all(frames.values()), 'the page kept no field frames %s' % frames
            recording = os.path.join(folder, 'watched.replay')
            with open(recording, 'w', encoding='utf-8') as f:
                f.write(one)
            for n, tick, differ in differences(frames, recording, folder):
                assert differ == 0, 'tick %d (field frame %d): %g pixels differ from skyraid-sim --shot' % (
                    tick, n, differ)
        finally:
            if browser:
                browser.close()
            hall.kill()
    print('the board page and its 观看: passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
