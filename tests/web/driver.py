"""Headless Chromium for the web tests, driven through chromedriver's WebDriver protocol
(HTTP and JSON, standard library only), and the page's folder served on 127.0.0.1.

    with Page(build_dir) as page:        # server, chromedriver, a fresh browser profile
        page.open()                      # the game's index.html
        page.keys(ENTER)                 # real key presses (the Actions API)
        page.script("return skyraidTest.tick")

Every Page has a profile of its own (its storage, IndexedDB included, starts empty and
lasts until the Page is closed) and a download folder of its own.

For shell scripts (the behaviour suite's tests/behaviour/backend_web.sh) it also runs as a
helper that keeps one Page and takes commands, one a line, on its standard input:

    driver.py serve BUILD_DIR WIDTHxHEIGHT LANGUAGE WORK_DIR

Each line is a command and its words, separated by tabs; each answer is one line on its
standard output: "ok" and what the command gives, "no" and why (a file that is not there,
say), or "error" and what went wrong. See Helper below for the commands.
"""

import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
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
# xdotool's names of keys, as the shell scripts give them, and WebDriver's for them.
KEY_NAMES = {"Return": ENTER, "Escape": ESCAPE, "space": SPACE, "Tab": TAB, "Left": LEFT,
             "Up": UP, "Right": RIGHT, "Down": DOWN, "shift": SHIFT, "ctrl": CONTROL,
             "alt": ALT, "minus": "-", "plus": "+", "equal": "="}
KEY_NAMES.update({f"F{n}": chr(0xE031 + n - 1) for n in range(1, 13)})


class DriverError(Exception):
    pass


def wait_until(what, probe, limit=30.0, every=0.1):
    """Polls probe() until it gives something true and returns that; raises after limit s
    and at least three tries: on a machine so busy that one try takes the whole time, a
    failure would say nothing of the program."""
    deadline = time.monotonic() + limit
    tries = 0
    while True:
        value = probe()
        if value:
            return value
        tries += 1
        if time.monotonic() >= deadline and tries >= 3:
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


# How the browser's console says a request of the hall of fame's failed.
HALL_REQUEST_FAILED = re.compile(r"^\S+/api/(players|runs|board)\S* - Failed to load resource: ")

HOOKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_hooks.js")


def with_test_hooks(build_dir, into):
    """Makes `into` serve as the browser build in `build_dir`, its page with the tests'
    hooks (page_hooks.js) put in before the page's own script: the page a player
    downloads has none. Gives back `into`."""
    for name in os.listdir(build_dir):
        if name.endswith((".js", ".wasm", ".data")):
            os.symlink(os.path.realpath(os.path.join(build_dir, name)), os.path.join(into, name))
    with open(os.path.join(build_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(HOOKS, encoding="utf-8") as f:
        hooks = f.read()
    at = page.index("<script>")
    with open(os.path.join(into, "index.html"), "w", encoding="utf-8") as f:
        f.write(page[:at] + "<script>\n" + hooks + "</script>\n" + page[at:])
    return into


class StaticServer:
    """Serves a browser build on 127.0.0.1, with the tests' hooks in its page, on a port
    of its own, from a thread."""

    def __init__(self, folder):
        self._served = with_test_hooks(folder, tempfile.mkdtemp(prefix="skyraid-served."))
        handler = functools.partial(_QuietHandler, directory=self._served)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()
        shutil.rmtree(self._served, ignore_errors=True)


class Browser:
    """chromedriver on a free port and one session of headless Chromium."""

    def __init__(self, width=1024, height=768, language="zh-CN", work=None):
        self.language = language
        for tool in (CHROMIUM, CHROMEDRIVER):
            if not os.access(tool, os.X_OK):
                raise FileNotFoundError(f"{tool} is missing (packages: chromium chromium-driver)")
        self.width, self.height = width, height
        self.work = tempfile.mkdtemp(prefix="skyraid-web.", dir=work)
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

    def __init__(self, build_dir, width=1024, height=768, language="zh-CN", work=None):
        self.build_dir = build_dir
        self.server = StaticServer(build_dir)
        try:
            self.browser = Browser(width, height, language, work)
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

    def frame(self, expression="skyraidTest.screen()"):
        """A picture the page gives through its test hooks (the whole frame shown by
        default), as decode_frame gives it."""
        return decode_frame(self.hook(expression))


def decode_frame(frame):
    """A picture from the page's test hooks ({width, height, rgb}, rgb in base64) as
    (width, height, RGB bytes), or None for none."""
    if not frame:
        return None
    rgb = base64.b64decode(frame["rgb"])
    if len(rgb) != frame["width"] * frame["height"] * 3:
        raise DriverError(f"a frame of {frame['width']} x {frame['height']} with {len(rgb)} bytes")
    return frame["width"], frame["height"], rgb


def write_ppm(path, width, height, rgb):
    """A binary PPM, as skyraid-shot-check reads it."""
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)


def key_of(name):
    """WebDriver's key, or chord of keys, for an xdotool key name: "Return", "alt+g"."""
    words = name.split("+") if len(name) > 1 else [name]
    keys = tuple(KEY_NAMES.get(word, word) for word in words)
    for key in keys:
        if len(key) != 1:
            raise DriverError(f"no such key: {name}")
    return keys


class Helper:
    """The commands of `driver.py serve`: each method cmd_NAME takes the command's words."""

    def __init__(self, page):
        self.page = page
        self.first = None   # the page's first tab

    def cmd_open(self, query=""):
        """Loads the page (again) in the first tab, with ?query, until its first frame."""
        page = self.page
        if self.first:
            page.browser.switch_to(self.first)
        page.open(page.url + ("?" + query if query else ""))
        self.first = page.browser.window_handle()
        # The viewport and the screen exactly the size asked for: a headless browser's
        # window keeps some of its height for itself, and its screen is 800 x 600.
        page.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": page.browser.width, "height": page.browser.height, "deviceScaleFactor": 1,
            "mobile": False, "screenWidth": page.browser.width, "screenHeight": page.browser.height})
        wait_until("the page's test hooks", lambda: page.script(
            "return typeof window.skyraidTest === 'object'"), 60)
        wait_until("the program's first frame", lambda: page.hook("skyraidTest.ready"), 60)
        return ""

    def cmd_keys(self, *names):
        """Presses and lets go of each key or chord in turn."""
        self.page.keys(*key_of_each(names))
        return ""

    def cmd_down(self, name):
        self.page.key_down(key_of(name)[0])
        return ""

    def cmd_up(self, name):
        self.page.key_up(key_of(name)[0])
        return ""

    def cmd_click(self, x, y, button="1"):
        """Clicks at (x, y) of the frame: button 1 left, 3 right (as xdotool numbers them)."""
        self.page.click(int(x), int(y), 2 if button == "3" else 0)
        return ""

    def cmd_screen(self, path):
        """The whole frame shown now as a PPM: its size."""
        frame = self.page.frame()
        if not frame:
            return None
        write_ppm(path, *frame)
        return f"{frame[0]} {frame[1]}"

    def cmd_fields(self, *paths):
        """The field as the page draws it on its next frame ticks, one a file, as PPMs."""
        page = self.page
        # In one go, so that no frame comes between the count and the wish.
        wanted = page.script(
            "const n = skyraidTest.fieldFrames, wanted = [];"
            "for (let i = 1; i <= arguments[0]; i++) wanted.push(n + i);"
            "skyraidTest.keepFrames(wanted); return wanted;", len(paths))
        if not wait_for(lambda: page.hook("skyraidTest.fieldFrames") >= wanted[-1]):
            return None
        for n, path in zip(wanted, paths):
            write_ppm(path, *page.frame(f"skyraidTest.frame({n})"))
        return ""

    def cmd_dialog(self):
        """Where the dialog drawn over the picture is: x y width height of its frame,
        caption included. The caption's rows are mostly its blue; the frame's grey goes
        round them and down the dialog's sides."""
        width, height, rgb = self.page.frame()
        caption, frame = bytes((0, 84, 153)), bytes((100, 100, 100))
        rows = {}
        for y in range(height):
            xs = [x for x in range(width) if rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] == caption]
            if len(xs) >= 100:
                rows[y] = xs
        if not rows:
            return None
        left = min(min(xs) for xs in rows.values()) - 1
        right = max(max(xs) for xs in rows.values()) + 1
        top, bottom = min(rows) - 1, max(rows) + 1
        while bottom + 1 < height and rgb[((bottom + 1) * width + left) * 3:((bottom + 1) * width + left) * 3 + 3] == frame:
            bottom += 1
        return f"{left} {top} {right - left + 1} {bottom - top + 1}"

    def cmd_view(self, path):
        """What the browser shows, the whole viewport, as a PNG."""
        with open(path, "wb") as f:
            f.write(self.page.browser.screenshot_png())
        return ""

    def cmd_value(self, expression):
        """The value of a JavaScript expression over the test hooks: a string as it is,
        anything else as JSON."""
        value = self.page.hook(expression)
        return value if isinstance(value, str) else json.dumps(value)

    def cmd_rect(self, selector):
        """Where an element of the page is on the viewport: x y width height, in pixels."""
        rect = self.page.script(
            "const e = document.querySelector(arguments[0]);"
            "if (!e) return null; const r = e.getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height].map(Math.round);", selector)
        return " ".join(map(str, rect)) if rect else None

    def cmd_read(self, path, local):
        """Copies one of the program's files out of the page."""
        text = self.page.hook(f"skyraidTest.readFile({json.dumps(path)})")
        if text is None:
            return None
        with open(local, "w", encoding="utf-8") as f:
            f.write(text)
        return ""

    def cmd_write(self, path, local):
        """Puts a file of ours among the program's, its folders made as needed."""
        with open(local, encoding="utf-8") as f:
            text = f.read()
        self.page.script("FS.mkdirTree(arguments[0]); FS.writeFile(arguments[1], arguments[2]);",
                         path.rsplit("/", 1)[0], path, text)
        return ""

    def cmd_copy(self, folder, local):
        """Copies the files of one of the program's folders out of the page: how many."""
        os.makedirs(local, exist_ok=True)
        names = self.page.hook(f"skyraidTest.listFiles({json.dumps(folder)})") or []
        for name in names:
            self.cmd_read(f"{folder}/{name}", os.path.join(local, name))
        return str(len(names))

    def cmd_flush(self):
        """Waits until the page has written its files through to its storage."""
        said = self.page.browser.async_script(
            "const done = arguments[arguments.length - 1];"
            "skyraidFiles.flush().then(done, (e) => done(String(e)));")
        return "" if not said else None

    def cmd_tabs(self):
        """The browser's tabs, the first tab's first."""
        handles = self.page.browser.call("GET", "/window/handles")
        return " ".join(sorted(handles, key=lambda h: h != self.first))

    def cmd_switch(self, handle):
        self.page.browser.switch_to(handle)
        return ""

    def cmd_close_tab(self):
        """Closes the tab in front and goes back to the first."""
        self.page.browser.close_window()
        self.page.browser.switch_to(self.first)
        return ""

    def cmd_log(self, path):
        """What the page said (the program's output, console lines, errors it caught),
        appended to a file."""
        page = self.page
        with open(path, "a", encoding="utf-8") as f:
            for stream in ("stdout", "stderr"):
                for line in page.hook(f"skyraidTest.{stream}") or []:
                    f.write(f"{stream}: {line}\n")
            for line in page.console():
                f.write(f"console {line.get('level')}: {line.get('message')}\n")
            for line in page.hook("skyraidTest.errors") or []:
                f.write(f"page error: {line}\n")
        return ""

    def cmd_problems(self):
        """What went wrong in the page, on one line: console errors, errors the page
        caught, a canvas that does not show the program's picture whole."""
        page = self.page
        # The browser says on its console every request of the hall of fame's that failed
        # (a server stopped on purpose, a name taken); the page takes those in its stride.
        lines = [f"console: {e['message']}" for e in page.console()
                 if e.get("level") == "SEVERE" and not HALL_REQUEST_FAILED.search(e["message"])]
        lines += [f"page: {e}" for e in page.hook("skyraidTest.errors") or []]
        if page.hook("skyraidTest.aborted"):
            lines.append(f"page: the program aborted: {page.hook('skyraidTest.aborted')}")
        stale = page.hook("skyraidTest.canvasDiffers()")
        if stale:
            lines.append(f"{stale} pixels of the canvas differ from the picture the program shows")
        return " | ".join(lines).replace("\n", " ")

    def serve(self, commands, answers):
        for line in commands:
            words = line.rstrip("\n").split("\t")
            method = getattr(self, "cmd_" + words[0], None)
            try:
                if method is None:
                    raise DriverError(f"no such command: {words[0]}")
                answer = method(*words[1:])
                reply = "no" if answer is None else "ok " + str(answer).replace("\n", " ")
            except (DriverError, OSError, AssertionError, TypeError, ValueError) as error:
                reply = "error " + str(error).replace("\n", " ")
            answers.write(reply.rstrip() + "\n")
            answers.flush()


def key_of_each(names):
    return [keys if len(keys) > 1 else keys[0] for keys in map(key_of, names)]


def wait_for(probe, limit=30.0):
    """As wait_until, but False after the limit instead of raising."""
    try:
        return wait_until("", probe, limit)
    except AssertionError:
        return False


def serve(build_dir, size, language, work):
    """driver.py serve: the page's browser, driven by the commands on standard input."""
    width, height = map(int, size.split("x"))
    answers = sys.stdout
    sys.stdout = sys.stderr  # nothing else may reach the answers
    with Page(build_dir, width, height, language, work) as page:
        answers.write("ok ready\n")
        answers.flush()
        Helper(page).serve(sys.stdin, answers)


if __name__ == "__main__":
    if len(sys.argv) != 6 or sys.argv[1] != "serve":
        sys.exit(f"usage: {sys.argv[0]} serve BUILD_DIR WIDTHxHEIGHT LANGUAGE WORK_DIR")
    serve(*sys.argv[2:])
