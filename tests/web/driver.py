"""Headless Chromium for the web tests, driven through chromedriver's WebDriver protocol
(HTTP and JSON, standard library only), and the page's folder served on 127.0.0.1.

    with Page(build_dir) as page:        # server, chromedriver, a fresh browser profile
        page.open()                      # the game's index.html
        page.keys(ENTER)                 # real key presses (the Actions API)
        page.script("return skyraidTest.tick")

Every Page has a profile of its own (its storage, IndexedDB included, starts empty and
lasts until the Page is closed) and a download folder of its own.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver")

# WebDriver's codes for the keys the game uses (anything else is its own character).
ENTER = "\ue007"
ESCAPE = "\ue00c"
SPACE = " "
TAB = "\ue004"
LEFT = "\ue012"
UP = "\ue013"
RIGHT = "\ue014"
DOWN = "\ue015"
SHIFT = "\ue008"
CONTROL = "\ue009"
ALT = "\ue00a"
F10 = "\ue03a"
F11 = "\ue03b"


class DriverError(Exception):
    pass


def wait_until(what, probe, limit=30.0, every=0.1):
    """Polls probe() until it gives something true and returns that; raises after limit s."""
    deadline = time.monotonic() + limit
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"{what}: not within {limit:g} s")
        time.sleep(every)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load fetches the files afresh: a test never sees another build's.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class StaticServer:
    """Serves a folder on 127.0.0.1, on a port of its own, from a thread."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class Browser:
    """chromedriver on a free port and one session of headless Chromium."""

    def __init__(self, width=1024, height=768, language="zh-CN"):
        self.language = language
        for tool in (CHROMIUM, CHROMEDRIVER):
            if not os.access(tool, os.X_OK):
                raise FileNotFoundError(f"{tool} is missing (packages: chromium chromium-driver)")
        self.work = tempfile.mkdtemp(prefix="skyraid-web.")
        self.downloads = os.path.join(self.work, "downloads")
        os.mkdir(self.downloads)
        port = free_port()
        self._base = f"http://127.0.0.1:{port}"
        self._log = open(os.path.join(self.work, "chromedriver.log"), "wb")
        self._driver = subprocess.Popen(
            [CHROMEDRIVER, f"--port={port}", "--allowed-ips=127.0.0.1"],
            stdout=self._log, stderr=subprocess.STDOUT)
        self.session = None
        try:
            wait_until("chromedriver answering", self._status_ready, limit=60)
            self._start_session(width, height)
        except BaseException:
            self.close()
            raise

    def _status_ready(self):
        if self._driver.poll() is not None:
            raise DriverError(f"chromedriver ended with status {self._driver.returncode}")
        try:
            return self._call("GET", "/status")["ready"]
        except (OSError, DriverError):
            return False

    def _start_session(self, width, height):
        args = [
            "--headless=new",
            f"--user-data-dir={os.path.join(self.work, 'profile')}",
            f"--window-size={width},{height}",
            "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-extensions", "--disable-default-apps",
            "--disable-dev-shm-usage", "--mute-audio",
            # A page left in the background keeps its timers running at the full rate.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--autoplay-policy=no-user-gesture-required",
            f"--lang={self.language}",
        ]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        capabilities = {
            "browserName": "chrome",
            "goog:chromeOptions": {
                "binary": CHROMIUM,
                "args": args,
                # chromedriver turns the pop-up blocker off; a player's browser has it on.
                "excludeSwitches": ["disable-popup-blocking"],
                "prefs": {
                    "download.default_directory": self.downloads,
                    "download.prompt_for_download": False,
                    "download.directory_upgrade": True,
                    "safebrowsing.enabled": False,
                    "intl.accept_languages": self.language,
                },
            },
            "goog:loggingPrefs": {"browser": "ALL"},
            "pageLoadStrategy": "normal",
        }
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = answer["sessionId"]
        self.cdp("Browser.setDownloadBehavior",
                 {"behavior": "allow", "downloadPath": self.downloads, "eventsEnabled": True})

    def _call(self, method, path, body=None, timeout=120):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self._base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as reply:
                answer = json.loads(reply.read() or b"{}")
        except urllib.error.HTTPError as error:
            try:
                answer = json.loads(error.read())
            except ValueError:
                raise DriverError(f"{method} {path}: HTTP {error.code}") from None
            value = answer.get("value", {})
            raise DriverError(f"{method} {path}: {value.get('error')}: {value.get('message')}") from None
        value = answer.get("value")
        if path == "/session" and "sessionId" not in (value or {}):
            raise DriverError(f"no session: {answer}")
        return value

    def call(self, method, path, body=None):
        """A WebDriver command of this session: path is what follows /session/ID."""
        return self._call(method, f"/session/{self.session}{path}", body)

    def cdp(self, command, params=None):
        return self.call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def navigate(self, url):
        self.call("POST", "/url", {"url": url})

    def script(self, source, *args):
        """Runs source as a function body in the page and gives back what it returns."""
        return self.call("POST", "/execute/sync", {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        """As script(); the function's last argument is the callback that gives the result."""
        return self.call("POST", "/execute/async", {"script": source, "args": list(args)})

    def actions(self, *sources):
        self.call("POST", "/actions", {"actions": list(sources)})

    def release_actions(self):
        self.call("DELETE", "/actions")

    def screenshot_png(self):
        return base64.b64decode(self.call("GET", "/screenshot"))

    def console(self):
        """The browser console's entries since the last call: dicts with level and message."""
        return self.call("POST", "/se/log", {"type": "browser"}) or []

    def new_window(self):
        return self.call("POST", "/window/new", {"type": "window"})["handle"]

    def switch_to(self, handle):
        self.call("POST", "/window", {"handle": handle})

    def window_handle(self):
        return self.call("GET", "/window")

    def close_window(self):
        self.call("DELETE", "/window")

    def close(self):
        if self.session:
            try:
                self._call("DELETE", f"/session/{self.session}", timeout=30)
            except (OSError, DriverError):
                pass
            self.session = None
        if self._driver.poll() is None:
            self._driver.terminate()
            try:
                self._driver.wait(10)
            except subprocess.TimeoutExpired:
                self._driver.kill()
                self._driver.wait()
        self._log.close()
        shutil.rmtree(self.work, ignore_errors=True)


class Page:
    """The game's page in a browser of its own: serves build_dir, drives the browser."""

    def __init__(self, build_dir, width=1024, height=768, language="zh-CN"):
        self.build_dir = build_dir
        self.server = StaticServer(build_dir)
        try:
            self.browser = Browser(width, height, language)
        except BaseException:
            self.server.close()
            raise
        self.console_lines = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.browser.close()
        self.server.close()

    @property
    def url(self):
        return self.server.url + "index.html"

    @property
    def downloads(self):
        return self.browser.downloads

    def open(self, url=None):
        self.browser.navigate(url or self.url)

    def script(self, source, *args):
        return self.browser.script(source, *args)

    def hook(self, expression):
        """The value of a JavaScript expression over the page's test hooks (null if absent)."""
        return self.browser.script(
            f"try {{ return (window.skyraidTest === undefined) ? null : ({expression}); }}"
            f" catch (e) {{ return null; }}")

    # Keys and the mouse, as a person presses them.
    def keys(self, *keys, gap_ms=60):
        """Presses and lets go of each key in turn. A tuple is a chord: (ALT, 'g')."""
        steps = []
        for key in keys:
            chord = key if isinstance(key, tuple) else (key,)
            steps += [{"type": "keyDown", "value": k} for k in chord]
            steps.append({"type": "pause", "duration": gap_ms // 2})
            steps += [{"type": "keyUp", "value": k} for k in reversed(chord)]
            steps.append({"type": "pause", "duration": gap_ms // 2})
        self.browser.actions({"type": "key", "id": "keyboard", "actions": steps})

    def key_down(self, key):
        self.browser.actions({"type": "key", "id": "keyboard",
                              "actions": [{"type": "keyDown", "value": key}]})

    def key_up(self, key):
        self.browser.actions({"type": "key", "id": "keyboard",
                              "actions": [{"type": "keyUp", "value": key}]})

    def hold(self, key, seconds):
        self.key_down(key)
        time.sleep(seconds)
        self.key_up(key)

    def click(self, x, y, button=0, element="#screen", size=(600, 470)):
        """Clicks mouse button (0 left, 2 right) at (x, y) of the picture of `size` pixels
        that the element shows, however large the page draws it."""
        left, top, width, height = self.script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", element)
        px = int(left + (x + 0.5) * width / size[0])
        py = int(top + (y + 0.5) * height / size[1])
        pointer = {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                   "actions": [
                       {"type": "pointerMove", "x": px, "y": py, "origin": "viewport", "duration": 0},
                       {"type": "pointerDown", "button": button},
                       {"type": "pause", "duration": 40},
                       {"type": "pointerUp", "button": button},
                   ]}
        self.browser.actions(pointer)

    def console(self):
        """Every console entry so far (kept across calls)."""
        self.console_lines += self.browser.console()
        return self.console_lines
