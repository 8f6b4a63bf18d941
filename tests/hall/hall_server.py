"""skyraid-hall as a real process for the tests: started on a free port, its log read as
it comes, and a small JSON client for its API."""
import json
import os
import queue
import signal
import subprocess
import threading
import time
import urllib.error
import urllib.request


class Hall:
    """One skyraid-hall; with `--role worker` among the options it has no address (url None)."""
    def __init__(self, program, db, *options, name='test-worker'):
        self.log = []            # every line the server wrote on stderr
        self.lines = queue.Queue()
        self.process = subprocess.Popen(
            [program, '--listen', '127.0.0.1:0', '--db', db, '--worker-name', name, *options],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        threading.Thread(target=self._read_log, daemon=True).start()
        first = self.process.stdout.readline()
        if 'http://' not in first and 'verifying runs' not in first:
            self.process.wait(timeout=60)
            raise RuntimeError('skyraid-hall did not start: ' + first + ''.join(self.log))
        self.url = first.split()[1] if 'http://' in first else None

    def _read_log(self):
        for line in self.process.stderr:
            self.log.append(line)
            self.lines.put(line)

    def wait_for_log(self, text, timeout=300):
        """The first line from now on holding `text` (what the server says as it goes)."""
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0:
                raise AssertionError('the server never said %r; its log:\n%s' % (text, ''.join(self.log)))
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if text in line:
                return line

    def request(self, method, path, body=None, token=None, content_type='application/json'):
        """(status, parsed JSON or raw bytes)."""
        data = body
        if isinstance(body, (dict, list)):
            data = json.dumps(body).encode()
        elif isinstance(body, str):
            data = body.encode()
        request = urllib.request.Request(self.url.rstrip('/') + path, data=data, method=method)
        if data is not None:
            request.add_header('Content-Type', content_type)
        if token is not None:
            request.add_header('Authorization', 'Bearer ' + token)
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                status, raw, kind = response.status, response.read(), response.headers.get('Content-Type', '')
        except urllib.error.HTTPError as error:
            status, raw, kind = error.code, error.read(), error.headers.get('Content-Type', '')
        return status, (json.loads(raw) if kind.startswith('application/json') else raw)

    def player(self, name):
        status, answer = self.request('POST', '/api/players', {'name': name})
        assert status == 201, (name, status, answer)
        return answer['token']

    def submit(self, token, recording):
        return self.request('POST', '/api/runs', recording, token=token, content_type='text/plain')

    def settled(self, run, timeout=600):
        """The run once verified: it is pending until its worker finishes."""
        end = time.monotonic() + timeout
        while True:
            status, answer = self.request('GET', '/api/runs/%d' % run)
            assert status == 200, (status, answer)
            if answer['status'] != 'pending':
                return answer
            if time.monotonic() > end:
                raise AssertionError('run %d still pending; log:\n%s' % (run, ''.join(self.log)))
            time.sleep(0.05)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=60)
        return self.process.returncode

    def kill(self):
        self.process.kill()
        self.process.wait(timeout=60)


def games(recording):
    """The games the simulator ended while recording: (game, score, ticks) of each over line."""
    found = []
    for line in recording.splitlines():
        words = line.split()
        if words[:1] == ['over']:
            found.append({'game': int(words[1]), 'score': int(words[3]), 'ticks': int(words[5])})
    return found


def fixtures(folder):
    """The fixture recordings made at build time, oldest first, as text."""
    replays = os.path.join(folder, 'replays')
    return [open(os.path.join(replays, name), encoding='utf-8').read() for name in sorted(os.listdir(replays))]
