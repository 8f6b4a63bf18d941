#!/usr/bin/env python3
"""What only the page does, in headless Chromium, driven with real keys and clicks, its
frames checked with skyraid-shot-check as the window tests check screenshots, its
recordings with skyraid-sim. What a player sees and does in it is the behaviour suite's
(tests/behaviour, behaviour.web.NAME).

    web_tests.py NAME        one test (see TESTS below); status 0 passed, 1 failed, 77 skipped

Set by CTest: WEB_BUILD (the web preset's build folder, index.html in it), SKYRAID_SIM,
SHOT_CHECK, PNG_TO_PPM (skyraid-png-to-ppm), SKYRAID_TEST_LANGUAGE (zh or en). Every test
begins with a browser profile of its own (empty storage) and ends by checking that nothing
went wrong in the page: no error on the browser's console, none caught by the page.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import (CHROMEDRIVER, CHROMIUM, ENTER, ESCAPE, LEFT, RIGHT, SPACE,  # noqa: E402
                    Page, wait_until, write_ppm)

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
        frame = self.page.frame()
        if not frame:
            fail("the page gives no picture (skyraidTest.screen())")
        self.width, self.height, rgb = frame
        return rgb

    def shot(self, name="probe"):
        """The frame as a PPM file, for skyraid-shot-check."""
        rgb = self.frame()
        path = os.path.join(self.work, f"{name}.ppm")
        write_ppm(path, self.width, self.height, rgb)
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

    def keep_playing(self):
        """A game is on: one that ended meanwhile is left for a new one."""
        if self.picture_shows(133, 170, 130):
            self.page.keys(SPACE)
            wait_until("the title screen", self.title_shows, LIMIT)
            self.page.keys(ENTER)
            wait_until("a new game", self.playing, LIMIT)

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
def pause(game):
    """Losing the page's focus pauses the game under the 暂停 banner, getting it back goes
    on; a pause asked for with P outlasts the focus coming back. (P alone: the behaviour
    suite's play.)"""
    page = game.page
    page.keys(ENTER)
    wait_until("a game starting", game.playing, LIMIT)

    def paused():
        return game.field_still(CLEAR) and game.banner_shows()

    def going_on():
        # A car left alone may lose its last life meanwhile: GAME OVER covers the banner's place.
        return game.field_moves(CLEAR) and (not game.banner_shows() or game.picture_shows(133, 170, 130))

    blur = "window.dispatchEvent(new Event('blur'))"
    focus = "window.dispatchEvent(new Event('focus'))"
    note("the page losing the focus: the game stands still under its banner, and goes on again")
    page.script(blur)
    wait_until("the paused game under its banner", paused, LIMIT)
    page.script(focus)
    wait_until("the game going on", going_on, LIMIT)
    game.keep_playing()

    note("P, then the focus lost and back: still paused until P")
    page.keys("p")
    wait_until("the paused game", paused, LIMIT)
    page.script(blur)
    page.script(focus)
    # The page has gone round its event loop many times since (the program has had its
    # turns, and a paused game draws nothing to count) before the game is looked at.
    page.browser.async_script(
        "const done = arguments[0]; let n = 0;"
        "const next = () => (++n >= 30 ? done() : requestAnimationFrame(next));"
        "requestAnimationFrame(next);")
    if not paused():
        fail("the focus coming back ended a pause asked for with P")
    page.keys("p")
    wait_until("the game going on", going_on, LIMIT)


@test
def storage(game):
    """The page keeps the program's files in the browser's storage, written through on
    its own after each change: M mutes, and after a reload the game starts muted. Two tabs
    of the page each write a file, and a tab opened after finds both: neither tab's
    write-through undid the other's."""
    page = game.page
    browser = page.browser
    first = browser.window_handle()

    def saved(line):
        """The settings say line, and the page has written them through to IndexedDB since."""
        synced = game.hook("skyraidTest.synced") or 0
        return lambda: (line in game.file_text("settings").splitlines() and
                        (game.hook("skyraidTest.synced") or 0) > synced)
    note("M: mute = 1 saved")
    mute_saved = saved("mute = 1")
    page.keys("m")
    wait_until("mute = 1 saved", mute_saved, LIMIT)
    note("the page loaded again: still muted")
    game.start()
    if "mute = 1" not in game.file_text("settings").splitlines():
        fail("the reload lost the mute setting")

    note("a second tab of the page; each tab writes a file; a third finds both")
    browser.switch_to(browser.new_window())
    game.start()
    second = browser.window_handle()
    browser.switch_to(first)
    sound_saved = saved("mute = 0")
    page.keys("m")
    wait_until("mute = 0 saved", sound_saved, LIMIT)
    browser.switch_to(second)
    synced = game.hook("skyraidTest.synced")
    page.script("FS.writeFile(arguments[0] + '/second.txt', 'x')", PATHS["replays"])
    wait_until("the second tab's file saved", lambda: game.hook("skyraidTest.synced") > synced, LIMIT)
    browser.switch_to(browser.new_window())
    game.start()
    files = game.hook(f"skyraidTest.listFiles({PATHS['replays']!r})")
    if "mute = 0" not in game.file_text("settings").splitlines() or "second.txt" not in files:
        fail(f"a tab opened last finds settings {game.file_text('settings')!r} and recordings {files}")
    browser.switch_to(first)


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
        frame = page.frame(f"skyraidTest.frame({n})")
        if not frame:
            fail(f"the page kept no field frame {n}")
        ours, theirs = os.path.join(game.work, f"page-{n}.ppm"), os.path.join(game.work, f"sim-{n}.ppm")
        write_ppm(ours, *frame)
        converted = subprocess.run([os.environ["PNG_TO_PPM"], path, theirs], capture_output=True, text=True)
        if converted.returncode != 0:
            fail(f"skyraid-png-to-ppm: {converted.stderr}")
        with open(theirs, "rb") as f:
            size = tuple(map(int, f.read(32).split()[1:3]))
        if size != frame[:2]:
            fail(f"tick {tick}: the page's field is {frame[0]} x {frame[1]}, skyraid-sim's {size[0]} x {size[1]}")
        differ = game.check("diff", ours, theirs, 0, 0, *size)
        if differ:
            fail(f"tick {tick} (field frame {n}): {differ:g} pixels differ from skyraid-sim's")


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
    """A recording watched in a new tab: the page opens a copy of itself, the program's
    arguments in its address, only just after a key or a click (the browser's pop-up
    blocker is on, as a player's is), and says why not otherwise. The copy plays the
    recording, read from the page's storage, with the arguments given, and at its end
    (Space held: four times as fast) the field stands still under the 结束 banner."""
    page = game.page
    browser = page.browser
    handles = lambda: browser.call("GET", "/window/handles")  # noqa: E731
    first = browser.window_handle()

    note("no key or click just before: the page opens no tab and says why")
    reason = page.script("return skyraidPage.openCopy(['--replay', 'x.replay'])")
    if not reason or len(handles()) != 1:
        fail(f"a tab opened without a key or a click, or silently not: {reason!r}, {handles()}")

    note("a short game, ended by Esc, for a recording")
    page.keys(ENTER)
    wait_until("a game starting", game.playing, LIMIT)
    page.hold(SPACE, 1.0)
    page.keys(ESCAPE)
    wait_until("the program ending", lambda: game.hook("skyraidTest.exited"), LIMIT)
    names = game.hook(f"skyraidTest.listFiles({PATHS['replays']!r})")
    if len(names) != 1:
        fail(f"recordings {names}, wanted one")
    recording = f"{PATHS['replays']}/{names[0]}"
    game.start()

    note("a key, then a copy of the page for the recording: a new tab")
    page.keys("x")
    args = ["--replay", recording, "--game", "1"]
    reason = page.script("return skyraidPage.openCopy(arguments[0])", args)
    opened = [h for h in handles() if h != first]
    if reason or len(opened) != 1:
        fail(f"no tab opened just after a key: {reason!r}, {handles()}")
    browser.switch_to(opened[0])
    wait_until("the copy running", lambda: game.hook("skyraidTest.ready"), LIMIT)
    if game.hook("skyraidTest.args") != args:
        fail(f"the copy's arguments are {game.hook('skyraidTest.args')}, wanted {args}")
    wait_until("the recorded game moving", lambda: game.field_moves(CLEAR), LIMIT)

    note("Space held: the recording to its end, the 结束 banner over a still field")
    page.key_down(SPACE)
    wait_until("the 结束 banner", lambda: game.field_still(CLEAR) and game.banner_shows(), 300)
    page.key_up(SPACE)
    problems = game.problems()
    if problems:
        fail("the copy's tab reported errors:\n  " + "\n  ".join(problems))
    browser.close_window()
    browser.switch_to(first)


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
