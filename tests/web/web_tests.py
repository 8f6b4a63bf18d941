#!/usr/bin/env python3
"""The game in a browser: the web build's page in headless Chromium, driven with real keys
and clicks, its frames checked with skyraid-shot-check as the window tests check
screenshots, its recordings with skyraid-sim.

    web_tests.py NAME        one test (see TESTS below); status 0 passed, 1 failed, 77 skipped

Set by CTest: WEB_BUILD (the web preset's build folder, index.html in it), SKYRAID_SIM,
SHOT_CHECK, SKYRAID_TEST_LANGUAGE (zh or en). Every test begins with a browser profile of
its own (empty storage) and ends by checking that nothing went wrong in the page: no
error on the browser's console, none caught by the page.
"""

import base64
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import (ALT, CHROMEDRIVER, CHROMIUM, DOWN, ENTER, ESCAPE, F10, LEFT, RIGHT, SHIFT, SPACE, TAB,  # noqa: E402
                    Page, wait_until)

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIMIT = float(os.environ.get("SKYRAID_TEST_LIMIT", "30"))  # seconds any one thing may take
LANGUAGE = os.environ.get("SKYRAID_TEST_LANGUAGE", "zh")
BAR = 20            # the menu bar's height above the field in the frame
CLEAR = (360, 40)   # a band of the field below any box or menu, above the ground


def note(text):
    print(f"-- {text}", flush=True)


def fail(text):
    raise AssertionError(text)


def text_of(name):
    """Text NAME of the program in the test's language (lang/zh.h, lang/en.h)."""
    prefix = f"#define {LANGUAGE.upper()}_{name} \""
    with open(os.path.join(SOURCE_DIR, "lang", f"{LANGUAGE}.h"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(prefix):
                return line[len(prefix):].rstrip().removesuffix('"')
    fail(f"no text {name} in lang/{LANGUAGE}.h")


def shown(name):
    """The text as a menu shows it: "游戏(&G)" as "游戏(G)"."""
    return text_of(name).replace("&", "")


def label_width(text):
    """The width of a label in the program's font: 8 pixels a narrow character, 16 a wide."""
    return sum(8 if ord(c) < 0x1100 else 16 for c in text)


def read_png_rgb(path):
    """Width, height and the RGB bytes of an 8-bit RGB PNG, as skyraid-sim writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    at, packed, width = 8, b"", 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8:10] != b"\x08\x02":
                fail(f"{path}: not 8-bit RGB")
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    raw, stride, rows = zlib.decompress(packed), width * 3, bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up, corner = previous[i], previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows += line
        previous = line
    return width, height, bytes(rows)


def rgb_of(frame):
    """The RGB bytes of a frame the page gave ({width, height, rgb}, rgb in base64)."""
    rgb = base64.b64decode(frame["rgb"])
    if len(rgb) != frame["width"] * frame["height"] * 3:
        fail(f"a frame of {frame['width']} x {frame['height']} with {len(rgb)} bytes")
    return rgb


def ticks_of_field_frames(recording):
    """The frame tick (skyraid-sim's TICK) of every field frame the page drew in the run of
    the recording, in order: a paused tick draws nothing."""
    ticks, tick, paused = [], 0, False
    with open(recording, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] == "f":
                for _ in range(int(words[1])):
                    tick += 1
                    if not paused:
                        ticks.append(tick)
            elif words == ["focus-lost"]:
                paused = True
            elif words == ["focus-gained"]:
                paused = False
    return ticks


HOME = "/home/web_user"
PATHS = {"settings": f"{HOME}/.config/skyraid/settings.ini",
         "scores": f"{HOME}/.local/share/skyraid/scores",
         "replays": f"{HOME}/.local/state/skyraid/replays"}


class Game:
    """The game's page with the checks the window tests make on screenshots."""

    def __init__(self, page, work):
        self.page, self.work = page, work
        self.width = self.height = 0

    # The page.
    def hook(self, expression):
        return self.page.hook(expression)

    def start(self):
        self.page.open()
        wait_until("the page's test hooks", lambda: self.page.script(
            "return typeof window.skyraidTest === 'object'"), LIMIT)
        wait_until("the program running", lambda: self.hook("skyraidTest.ready"), LIMIT)
        wait_until("the title picture", self.title_shows, LIMIT)

    def frame(self):
        """The whole frame the page shows now (menu bar, field, menus, dialogs), as RGB."""
        frame = self.hook("skyraidTest.screen()")
        if not frame:
            fail("the page gives no picture (skyraidTest.screen())")
        self.width, self.height = frame["width"], frame["height"]
        return rgb_of(frame)

    def shot(self, name="probe"):
        """The frame as a PPM file, for skyraid-shot-check."""
        rgb = self.frame()
        path = os.path.join(self.work, f"{name}.ppm")
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + rgb)
        return path

    def check(self, *args):
        env = dict(os.environ, LANG="zh_CN.UTF-8" if LANGUAGE == "zh" else "en_US.UTF-8")
        env.pop("LC_ALL", None)
        result = subprocess.run([os.environ["SHOT_CHECK"], *map(str, args)], env=env,
                                capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"skyraid-shot-check {' '.join(map(str, args))}: {result.stderr.strip()}")
        return float(result.stdout)

    def field(self, *args):
        """A skyraid-shot-check question in the field's coordinates (below the menu bar)."""
        return self.check("-o", f"0,{BAR}", *args)

    # What shows.
    def picture_shows(self, picture, x, y, share=1.0):
        return self.field("picture", self.shot(), picture, x, y) >= share

    def title_shows(self):
        return self.picture_shows(141, 142, 100)

    def playing(self):
        return self.picture_shows(139, 505, 50)

    def picture_found(self, picture, frames, x, y, w, h):
        return self.field("find", self.shot(), picture, frames, x, y, w, h) > 0

    def text_shows(self, text, colour, x, y, w, h, shot=None):
        """Text in colour inside the frame's area (x, y, w, h), frame coordinates."""
        return self.check("text", shot or self.shot(), text, colour, x, y, w, h) >= 0.97

    def menu_open(self, x=0, y=0, w=250, h=40):
        """A drop-down (framed in light grey) over the field's area."""
        return self.field("count", self.shot(), "cccccc", 0, x, y, w, h) > 150

    def field_moves(self, band=(0, 450)):
        """The field changes within a second in the band (y, height): the stars twinkle on
        every tick of a running game."""
        a = self.frame()
        time.sleep(1)
        b = self.frame()
        top, height = (BAR + band[0]) * self.width * 3, band[1] * self.width * 3
        return a[top:top + height] != b[top:top + height]

    def field_still(self, band=(0, 450)):
        return not self.field_moves(band)

    def banner_shows(self):
        """A banner's large white letters over the middle of the field."""
        return self.field("count", self.shot(), "ffffff", 0, 150, 150, 300, 150) > 500

    def car_x(self, shot):
        """The car's left edge on the ground in the shot (-1: none): the smallest x of an
        area that reaches to the right edge and still holds the whole car."""
        def right_of(x):
            return self.field("find", shot, 131, 1, x, 380, 600 - x, 70) > 0
        if not right_of(0):
            return -1
        low, high = 0, 600
        while high - low > 1:
            mid = (low + high) // 2
            low, high = (mid, high) if right_of(mid) else (low, mid)
        return low

    def keep_playing(self):
        """A game is on: one that ended meanwhile is left for a new one."""
        if self.picture_shows(133, 170, 130):
            self.page.keys(SPACE)
            wait_until("the title screen", self.title_shows, LIMIT)
            self.page.keys(ENTER)
            wait_until("a new game", self.playing, LIMIT)

    def about_shows(self):
        """The About box over the game: its caption in white (a black text would be found
        on any black field) and its light grey face."""
        shot = self.shot("about")
        return (self.check("count", shot, "f0f0f0", 0, 0, 0, 600, 470) > 10000 and
                self.text_shows(text_of("ABOUT_CAPTION"), "ffffff", 0, 0, 600, 470, shot))

    def file_text(self, which):
        return self.hook(f"skyraidTest.readFile({PATHS[which]!r})") or ""

    def problems(self):
        """What went wrong in the page: console errors and what the page caught."""
        lines = [f"console: {e['message']}" for e in self.page.console() if e.get("level") == "SEVERE"]
        lines += [f"page: {e}" for e in self.hook("skyraidTest.errors") or []]
        return lines


TESTS = {}


def test(function):
    TESTS[function.__name__] = function
    return function


@test
def play(game):
    """The title; Enter starts a game with the car and three lives; Space fires; → and ←
    steer. (S and its storm: in the replay test's recording.)"""
    page = game.page
    note("Enter: a game with the car and three lives")
    page.keys(ENTER)
    wait_until("the life icons", game.playing, LIMIT)
    shot = game.shot("playing")
    for x in (505, 530, 555):
        if game.field("picture", shot, 139, x, 50) < 1.0:
            fail(f"no life icon at x {x}")
    if game.field("picture", shot, 131, 300, 405) < 0.8:
        fail("no car at (300, 405)")

    note("Space held: missiles fly up from the car")
    page.key_down(SPACE)
    wait_until("a missile above the ground", lambda: game.picture_found(138, 1, 0, 0, 600, 400), LIMIT)
    page.key_up(SPACE)

    note("→ held drives the car right, ← held drives it left")

    def drives(way):
        game.keep_playing()
        first = game.car_x(game.shot("car1"))
        time.sleep(0.1)
        second = game.car_x(game.shot("car2"))
        if first < 0 or second < 0:
            return False
        step = second - first if way == RIGHT else first - second
        return 0 < step < 200
    for way, name in ((RIGHT, "right"), (LEFT, "left")):
        page.key_down(way)
        wait_until(f"the car driving {name}", lambda: drives(way), LIMIT)
        page.key_up(way)


@test
def pause(game):
    """P pauses under the 暂停 banner and P goes on; losing the page's focus pauses too,
    getting it back goes on, and a pause asked for with P outlasts the focus coming back."""
    page = game.page
    page.keys(ENTER)
    wait_until("a game starting", game.playing, LIMIT)

    def paused():
        return game.field_still(CLEAR) and game.banner_shows()

    def going_on():
        return game.field_moves(CLEAR) and not game.banner_shows()

    blur = "window.dispatchEvent(new Event('blur'))"
    focus = "window.dispatchEvent(new Event('focus'))"
    for what, stop, go in (("P", lambda: page.keys("p"), lambda: page.keys("p")),
                           ("the page losing the focus", lambda: page.script(blur),
                            lambda: page.script(focus))):
        note(f"{what}: the game stands still under its banner, and goes on again")
        stop()
        wait_until("the paused game under its banner", paused, LIMIT)
        go()
        wait_until("the game going on", going_on, LIMIT)
        game.keep_playing()

    note("P, then the focus lost and back: still paused until P")
    page.keys("p")
    wait_until("the paused game", paused, LIMIT)
    page.script(blur)
    time.sleep(0.3)
    page.script(focus)
    time.sleep(1)
    if not paused():
        fail("the focus coming back ended a pause asked for with P")
    page.keys("p")
    wait_until("the game going on", going_on, LIMIT)


@test
def menus(game):
    """The menu bar by keys and by mouse: the game menu's 开始 starts a game, and 游戏中...
    is greyed while playing; the About box from the 关于 menu and from the window menu
    (right click, Shift+F10, Alt+Space), the game standing still under it."""
    page = game.page
    start, playing_item = shown("START"), shown("PLAYING")
    game_title = label_width(shown("GAME_MENU")) + 14   # the game menu's title, 7 px either side
    about_x = game_title + (label_width(shown("ABOUT_MENU")) + 14) // 2

    def item_shows(text, colour):
        """The drop-down's first item; the area no wider than the drop-down may be, so that
        a black text is not found on the black field beside it."""
        return game.text_shows(text, colour, 0, BAR, 110, 30)

    note("Alt+G and F10 drop the game menu down with 开始; Esc closes it")
    for opener in ((ALT, "g"), F10):
        page.keys(opener)
        wait_until("the game menu opening", game.menu_open, LIMIT)
        if not item_shows(start, "000000"):
            fail(f"the game menu does not offer {start} in black")
        page.keys(ESCAPE)
        wait_until("the menu closing", lambda: not game.menu_open(), LIMIT)

    note("the mouse: a click on the game menu opens it, a click on 开始 starts a game")
    page.click(35, 10)
    wait_until("the game menu opening", game.menu_open, LIMIT)
    page.click(50, 34)
    wait_until("a game starting", game.playing, LIMIT)

    note("playing: 游戏中... is greyed, and Enter on it does nothing")
    page.keys((ALT, "g"))
    wait_until("the game menu opening", game.menu_open, LIMIT)
    if not item_shows(playing_item, "6d6d6d"):
        fail(f"the game menu does not show {playing_item} greyed")
    page.keys(ENTER)
    time.sleep(0.5)
    if game.menu_open():
        page.keys(ESCAPE)
        wait_until("the menu closing", lambda: not game.menu_open(), LIMIT)
    if not game.playing():
        fail("the greyed command stopped the game")

    def about_box(open_it, close_it):
        game.keep_playing()
        open_it()
        wait_until("the About box", game.about_shows, LIMIT)
        wait_until("the game standing still under the box", lambda: game.field_still(CLEAR), LIMIT)
        close_it()
        wait_until("the About box closing", lambda: not game.about_shows(), LIMIT)
        wait_until("the game going on", lambda: game.field_moves(CLEAR), LIMIT)
        if game.title_shows():
            fail("the game went back to the title screen")

    def by_keys(*keys):
        def open_it():
            page.keys(*keys)
            wait_until("a menu opening", lambda: game.menu_open(0, 0, 600, 450), LIMIT)
            page.keys("a" if keys[0] != (ALT, "a") else ENTER)
        return open_it

    def by_mouse(x, y, button, then):
        def open_it():
            page.click(x, y, button)
            wait_until("a menu opening", lambda: game.menu_open(0, 0, 600, 450), LIMIT)
            then()
        return open_it

    cases = [
        ("the 关于 menu by Alt+A, Esc closes the box", by_keys((ALT, "a")), lambda: page.keys(ESCAPE)),
        ("the 关于 menu by mouse, Enter closes the box",
         by_mouse(about_x, 10, 0, lambda: page.click(about_x + 10, 34)), lambda: page.keys(ENTER)),
        ("the window menu by a right click", by_mouse(300, 200, 2, lambda: page.keys("a")),
         lambda: page.keys(ENTER)),
        ("the window menu by Shift+F10", by_keys((SHIFT, F10)), lambda: page.keys(ENTER)),
        ("the window menu by Alt+Space", by_keys((ALT, SPACE)), lambda: page.keys(ESCAPE)),
    ]
    for what, open_it, close_it in cases:
        note(what)
        about_box(open_it, close_it)


@test
def storage(game):
    """M mutes and the settings keep it in the page's storage: after a reload the game
    starts muted, and M brings the sound back."""
    page = game.page

    def saved(line):
        """The settings say line, and the page has written them through to IndexedDB since."""
        synced = game.hook("skyraidTest.synced") or 0
        return lambda: (line in game.file_text("settings").splitlines() and
                        (game.hook("skyraidTest.synced") or 0) > synced)
    note("M: mute = 1 saved")
    mute_saved = saved("mute = 1")
    page.keys("m")
    wait_until("mute = 1 saved", mute_saved, LIMIT)
    note("the page loaded again: still muted; M: mute = 0 saved")
    game.start()
    if "mute = 1" not in game.file_text("settings").splitlines():
        fail("the reload lost the mute setting")
    sound_saved = saved("mute = 0")
    page.keys("m")
    wait_until("mute = 0 saved", sound_saved, LIMIT)


@test
def replay(game):
    """A game played with keys in the page; its recording, downloaded through the page's
    own download, verifies with skyraid-sim, and the field the page showed at a few ticks
    is, pixel for pixel, what skyraid-sim draws at those ticks."""
    page = game.page
    sim = os.environ["SKYRAID_SIM"]
    drawn = game.hook("skyraidTest.fieldFrames")
    if drawn is None:
        fail("the page does not count its field frames (skyraidTest.fieldFrames)")
    # Field frames well after the game starts: the car, aliens, missiles, the storm.
    wanted = [drawn + 50, drawn + 120, drawn + 200]
    game.hook(f"skyraidTest.keepFrames({wanted})")
    note(f"a game: Enter, Space, → and ←, S; field frames {wanted} kept")
    page.keys(ENTER)
    wait_until("a game starting", game.playing, LIMIT)
    for key, seconds in ((SPACE, 0.8), (RIGHT, 0.6), (SPACE, 0.5), (LEFT, 0.4), ("s", 0.1), (SPACE, 1.0)):
        page.hold(key, seconds)
    wait_until(f"field frame {wanted[-1]}",
               lambda: (game.hook("skyraidTest.fieldFrames") or 0) > wanted[-1], LIMIT)

    note("Esc ends the program; the page's download gives its recording")
    page.keys(ESCAPE)
    wait_until("the program ending", lambda: game.hook("skyraidTest.exited"), LIMIT)
    status = game.hook("skyraidTest.exitStatus")
    if status != 0:
        fail(f"exit status {status}, wanted 0")
    if game.hook("typeof skyraidTest.downloadRecording") != "function":
        fail("the page offers no download of its recording (skyraidTest.downloadRecording)")
    page.script("skyraidTest.downloadRecording()")

    def downloaded():
        names = [n for n in os.listdir(page.downloads) if n.endswith(".replay")]
        return names[0] if len(names) == 1 else None
    name = wait_until("the recording downloaded", downloaded, LIMIT)
    recording = os.path.join(game.work, name)
    shutil.copy(os.path.join(page.downloads, name), recording)

    note(f"{name} verifies with skyraid-sim")
    verify = subprocess.run([sim, "--replay", recording, "--verify", "--quiet"], capture_output=True, text=True)
    if verify.returncode != 0:
        fail(f"the recording does not verify:\n{verify.stdout}{verify.stderr}")
    with open(recording, encoding="utf-8") as f:
        if not any(line.startswith("storm ") for line in f):
            fail("no storm in the recording: S did not release it")

    note("the page's field at those ticks is skyraid-sim's, pixel for pixel")
    tick_of = ticks_of_field_frames(recording)
    if len(tick_of) < wanted[-1]:
        fail(f"the recording has {len(tick_of)} ticks that drew, the page drew {wanted[-1]} or more")
    cases = [(n, tick_of[n - 1], os.path.join(game.work, f"sim-{n}.png")) for n in wanted]
    args = [a for _, tick, path in cases for a in ("--shot", f"{tick}:{path}")]
    result = subprocess.run([sim, "--replay", recording, "--quiet", *args], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"skyraid-sim --shot: {result.stderr}")
    for n, tick, path in cases:
        frame = game.hook(f"skyraidTest.frame({n})")
        if not frame:
            fail(f"the page kept no field frame {n}")
        ours = rgb_of(frame)
        width, height, theirs = read_png_rgb(path)
        if (frame["width"], frame["height"]) != (width, height):
            fail(f"tick {tick}: the page's field is {frame['width']} x {frame['height']}, "
                 f"skyraid-sim's {width} x {height}")
        differ = [i // 3 for i in range(0, len(ours), 3) if ours[i:i + 3] != theirs[i:i + 3]]
        if differ:
            x, y = differ[0] % width, differ[0] // width
            fail(f"tick {tick} (field frame {n}): {len(differ)} pixels differ from skyraid-sim's, "
                 f"the first at ({x}, {y}): {ours[differ[0] * 3:differ[0] * 3 + 3].hex()} "
                 f"against {theirs[differ[0] * 3:differ[0] * 3 + 3].hex()}")


@test
def ticks(game):
    """The frame timer on the idle title screen: over more than 10 s the median interval
    between its ticks is 40 ms (38 to 42). A stall moves the mean, not the median."""
    span = 12
    if game.hook("skyraidTest.tickTimes") is None:
        fail("the page does not time its ticks (skyraidTest.tickTimes)")
    time.sleep(span + 1)
    times = game.hook("skyraidTest.tickTimes")
    times = [t for t in times if t >= times[-1] - span * 1000]
    gaps = [b - a for a, b in zip(times, times[1:])]
    if len(gaps) < 2:
        fail(f"{len(times)} ticks in {span} s")
    median = statistics.median(gaps)
    covered = (times[-1] - times[0]) / 1000
    near = sum(35 <= g <= 45 for g in gaps)
    note(f"{len(times)} ticks in {covered:.1f} s: median interval {median:.2f} ms, "
         f"{near} of {len(gaps)} within 35 to 45 ms, the longest {max(gaps):.0f} ms")
    if covered < 10 or not 38 <= median <= 42:
        fail(f"median interval {median:.2f} ms over {covered:.1f} s, wanted 38 to 42 ms over at least 10 s")


@test
def watch(game):
    """A game played to its end; the table of high scores (the game menu's second command)
    holds it, and its 观看, reached with Tab and pressed with Enter, opens the page in a new
    tab that plays the game's recording, read from the page's storage: the viewer's title
    and arguments, the field moving, and at the recording's end (Space held: four times as
    fast) the field standing still under the 结束 banner. Then each tab writes a file, and
    a tab opened after finds both: neither tab's write-through undid the other's."""
    page = game.page
    handles = lambda: page.browser.call("GET", "/window/handles")  # noqa: E731
    first = page.browser.window_handle()

    def high_score():
        """The table's lines: score, date, duration and the recording's name."""
        lines = [line.split() for line in game.file_text("scores").splitlines()]
        return [words for words in lines if len(words) == 4 and words[0].isdigit()]

    def table_shows():
        shot = game.shot("table")
        return (game.check("count", shot, "f0f0f0", 0, 0, 0, 600, 470) > 10000 and
                game.text_shows(text_of("HIGH_SCORES_CAPTION"), "ffffff", 0, 0, 600, 470, shot))

    note("no key or click just before: the page opens no tab and says why")
    reason = page.script("return skyraidPage.openCopy(['--replay', 'x.replay'])")
    if not reason or len(handles()) != 1:
        fail(f"a tab opened without a key or a click, or silently not: {reason!r}, {handles()}")

    # Firing all the while scores in nearly every game; one that scored nothing is not in
    # the table, and another follows.
    for number in range(1, 4):
        note(f"game {number}: Enter, Space held until the game is over")
        page.keys(ENTER)
        wait_until("a game starting", game.playing, LIMIT)
        page.key_down(SPACE)
        # Space still held goes on from the game-over screen to the title.
        over = lambda: game.picture_shows(133, 170, 130) or game.title_shows()  # noqa: E731
        wait_until("the game over", over, 300)
        page.key_up(SPACE)
        if not game.title_shows():
            page.keys(SPACE)
            wait_until("the title screen", game.title_shows, LIMIT)
        if high_score():
            break
    else:
        fail("three games and none in the table of high scores")
    replay = f"{PATHS['replays']}/{high_score()[0][3]}"

    note("the game menu's high scores, then Tab to 观看 and Enter: a new tab")
    page.keys((ALT, "g"))
    wait_until("the game menu opening", game.menu_open, LIMIT)
    page.keys(DOWN, ENTER)
    wait_until("the table of high scores", table_shows, LIMIT)
    before = handles()
    page.keys(TAB, ENTER)
    opened = wait_until("a new tab", lambda: [h for h in handles() if h not in before], LIMIT)
    said = [line for line in game.hook("skyraidTest.stderr") or [] if "watched" in line]
    if said:
        fail(f"the page said: {said}")
    page.browser.switch_to(opened[0])
    wait_until("the viewer running", lambda: game.hook("skyraidTest.ready"), LIMIT)
    args = game.hook("skyraidTest.args")
    if args != ["--replay", replay, "--game", str(number)]:
        fail(f"the viewer's arguments are {args}, wanted --replay {replay} --game {number}")
    title = page.script("return document.title")
    if not title.startswith(text_of("VIEWER_CAPTION") + " "):
        fail(f"the viewer's title is {title!r}")
    wait_until("the recorded game moving", lambda: game.field_moves(CLEAR), LIMIT)

    note("Space held: the recording to its end, the 结束 banner over a still field")
    page.key_down(SPACE)
    wait_until("the 结束 banner", lambda: game.field_still(CLEAR) and game.banner_shows(), 300)
    page.key_up(SPACE)
    problems = game.problems()
    if problems:
        fail("the viewer's tab reported errors:\n  " + "\n  ".join(problems))

    note("both tabs write to the page's storage; a tab opened then finds what each wrote")
    page.browser.switch_to(first)
    page.keys(ESCAPE)
    wait_until("the table closing", lambda: not table_shows(), LIMIT)
    synced = game.hook("skyraidTest.synced")
    page.keys("m")
    wait_until("mute = 1 saved", lambda: "mute = 1" in game.file_text("settings").splitlines() and
               game.hook("skyraidTest.synced") > synced, LIMIT)
    page.browser.switch_to(opened[0])
    synced = game.hook("skyraidTest.synced")
    page.script("FS.writeFile(arguments[0] + '/viewer.txt', 'x')", PATHS["replays"])
    wait_until("the viewer's file saved", lambda: game.hook("skyraidTest.synced") > synced, LIMIT)
    page.browser.switch_to(page.browser.new_window())
    page.open()
    wait_until("the third tab running", lambda: game.hook("skyraidTest.ready"), LIMIT)
    files = game.hook(f"skyraidTest.listFiles({PATHS['replays']!r})")
    if "mute = 1" not in game.file_text("settings").splitlines() or "viewer.txt" not in files:
        fail(f"a tab opened last finds settings {game.file_text('settings')!r} and recordings {files}")
    page.browser.switch_to(first)


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in TESTS:
        print(f"usage: {sys.argv[0]} {'|'.join(TESTS)}", file=sys.stderr)
        return 2
    build = os.environ.get("WEB_BUILD", "")
    if not os.path.isfile(os.path.join(build, "index.html")):
        print(f"FAIL: no index.html in WEB_BUILD ({build!r}): build the web preset", file=sys.stderr)
        return 1
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.access(tool, os.X_OK):
            print(f"SKIP: {tool} is missing (packages: chromium chromium-driver)")
            return 77
    work = tempfile.mkdtemp(prefix="skyraid-webtest.")
    language = "zh-CN" if LANGUAGE == "zh" else "en-US"
    try:
        with Page(build, language=language) as page:
            game = Game(page, work)
            try:
                game.start()
                TESTS[sys.argv[1]](game)
                # The canvas is given only the tiles that changed: after all the test did,
                # it must still show the program's picture whole.
                stale = page.hook("skyraidTest.canvasDiffers()")
                if stale:
                    fail(f"{stale} pixels of the canvas differ from the picture the program shows")
                problems = game.problems()
                if problems:
                    fail("the page reported errors:\n  " + "\n  ".join(problems))
            except BaseException:
                keep = os.environ.get("SKYRAID_FAILURE_SHOTS")
                if keep:
                    os.makedirs(keep, exist_ok=True)
                    with open(os.path.join(keep, f"web-{sys.argv[1]}.png"), "wb") as f:
                        f.write(page.browser.screenshot_png())
                for line in page.console():
                    print(f"console {line.get('level')}: {line.get('message')}", file=sys.stderr)
                raise
    except AssertionError as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
