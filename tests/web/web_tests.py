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
                    Page, StaticServer, wait_until, write_ppm)
from sim_frames import differences  # noqa: E402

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


def wait_until_or_none(probe, limit=5):
    """What probe() gives once it is true within limit seconds, else None."""
    try:
        return wait_until("", probe, limit)
    except AssertionError:
        return None


def verify(recording):
    """Why recording (a path) does not verify with skyraid-sim, or '' when it does."""
    result = subprocess.run([os.environ["SKYRAID_SIM"], "--replay", recording, "--verify", "--quiet"],
                            capture_output=True, text=True)
    return "" if result.returncode == 0 else (result.stdout + result.stderr).strip()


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
        """A banner's large white letters at the top of the field."""
        return self.field("count", self.shot(), "ffffff", 0, 150, 10, 300, 80) > 500

    def keep_playing(self):
        """A game is on: one that ended meanwhile is left for a new one."""
        if self.picture_shows(133, 170, 130):
            self.page.keys(SPACE)
            wait_until("the title screen", self.title_shows, LIMIT)
            self.page.keys(ENTER)
            wait_until("a new game", self.playing, LIMIT)

    def file_text(self, which):
        return self.hook(f"skyraidTest.readFile({PATHS[which]!r})") or ""

    def recordings(self):
        """The recordings as this tab read them in from the storage, and made since."""
        return set(self.hook(f"skyraidTest.listFiles({PATHS['replays']!r})") or [])

    def recording(self, name):
        """Recording NAME copied out of the page: its path here."""
        text = self.hook(f"skyraidTest.readFile({PATHS['replays'] + '/' + name!r})")
        if text is None:
            fail(f"no recording {name} in the page")
        path = os.path.join(self.work, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def scores(self):
        """The entries of the table of high scores, each as its words."""
        return [line.split() for line in self.file_text("scores").splitlines()[1:] if not line.startswith("#")]

    def play_until_over(self):
        """A game from the title screen to its game over: bursts of fire and the storm, then
        left to the aliens. One that ended during the bursts (Space took it on to the
        title) is followed by one left alone."""
        self.page.keys(ENTER)
        wait_until("a game starting", self.playing, LIMIT)
        for burst in (0.3, 0.5, 0.2, 0.6, 0.4, 0.3):
            self.page.hold(SPACE, burst)
            time.sleep(0.4)
        self.page.keys("s")
        if self.title_shows():
            self.page.keys(ENTER)
            wait_until("a new game", self.playing, LIMIT)
        wait_until("the game-over screen", lambda: self.picture_shows(133, 170, 130), 300)

    def play_until_scored(self):
        """Games until one enters the table of high scores (a game of 0 points does not):
        its entry."""
        before = self.scores()
        for _ in range(3):
            self.play_until_over()
            entry = wait_until_or_none(lambda: [e for e in self.scores() if e not in before])
            if entry:
                return entry[0]
            self.page.keys(SPACE)
            wait_until("the title screen", self.title_shows, LIMIT)
        fail("three games scored nothing")

    def problems(self):
        """What went wrong in the page: console errors and what the page caught."""
        lines = [f"console: {e['message']}" for e in self.page.console() if e.get("level") == "SEVERE"]
        lines += [f"page: {e}" for e in self.hook("skyraidTest.errors") or []]
        aborted = self.hook("skyraidTest.aborted")
        if aborted:
            lines.append(f"page: the program aborted: {aborted}")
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
def tabs(game):
    """Two tabs of the page, each playing a game that scores: the table of high scores
    keeps both games, and neither tab's recording undoes the other's. Closed, both tabs
    leave recordings that verify with skyraid-sim. The tabs' writes to the storage never
    overlap: IndexedDB's file system warns of none."""
    page = game.page
    browser = page.browser
    tabs = [browser.window_handle()]
    browser.switch_to(browser.new_window())
    game.start()
    tabs.append(browser.window_handle())
    entries = []
    for number, tab in enumerate(tabs, 1):
        note(f"tab {number}: a game that scores")
        browser.switch_to(tab)
        entries.append(game.play_until_scored())
    note("both tabs closed: a tab opened after finds both games in the table and in their recordings")
    problems = []
    last = browser.new_window()  # before the others close: the browser ends with its last tab
    for tab in tabs:
        browser.switch_to(tab)
        problems += game.problems()
        browser.close_window()
    browser.switch_to(last)
    game.start()
    table = game.scores()
    for score, date, _, name in entries:
        if not any(e[:2] == [score, date] for e in table):
            fail(f"the table lost the game of {score} points at {date}: {table}")
        recording = game.recording(name)
        with open(recording, encoding="utf-8") as f:
            overs = [line.split()[3] for line in f if line.startswith("over ")]
        if score not in overs:
            fail(f"the recording {name} lost its game of {score} points (game overs: {overs})")
        why = verify(recording)
        if why:
            fail(f"the recording {name} does not verify:\n{why}")
    warned = [e["message"] for e in page.console() if "syncfs" in e["message"]]
    if warned or problems:
        fail("the tabs reported:\n  " + "\n  ".join(warned + problems))


@test
def leaving(game):
    """A tab closed or reloaded, which gives the program no word, keeps its run as Esc
    does: the recording, the game still going on included, ends with its end line and
    verifies with skyraid-sim. A run in which no game began leaves no recording. The first
    tab, loaded again after each case, reads what the storage holds."""
    page = game.page
    browser = page.browser
    first = browser.window_handle()

    def recordings_left():
        """The tab just loaded: the recordings that earlier runs left. Its own run's is
        there too, so far its header alone."""
        names = game.recordings()
        own = [n for n in names if len(game.hook(
            f"skyraidTest.readFile({PATHS['replays'] + '/' + n!r})").splitlines()) <= 3]
        if len(own) != 1:
            fail(f"recordings of a header alone: {own}, wanted this run's only")
        return names - set(own)

    game.start()  # the run of the first load began no game: it leaves nothing
    known = recordings_left()
    if known:
        fail(f"a run without a game left recordings: {known}")
    for how, plays in (("closed", True), ("reloaded", True), ("ended by Esc", True), ("closed", False),
                       ("reloaded", False), ("ended by Esc", False)):
        note(f"a tab {how}, {'a game going on' if plays else 'no game begun'}")
        if how == "closed":
            browser.switch_to(browser.new_window())
            game.start()
        if plays:
            page.keys(ENTER)
            wait_until("a game starting", game.playing, LIMIT)
            page.hold(SPACE, 1.0)
        if how == "closed":
            browser.close_window()
            browser.switch_to(first)
        elif how == "ended by Esc":
            page.keys(ESCAPE)
            wait_until("the program ending", lambda: game.hook("skyraidTest.exited"), LIMIT)
        game.start()
        new = recordings_left() - known
        known |= new
        if len(new) != (1 if plays else 0):
            fail(f"new recordings {sorted(new)}")
        for name in new:
            recording = game.recording(name)
            why = verify(recording)
            if why:
                fail(f"the recording of the tab {how} does not verify:\n{why}")
            with open(recording, encoding="utf-8") as f:
                if not f.read().rstrip().splitlines()[-1].startswith("end ticks"):
                    fail(f"the recording of the tab {how} does not end with the run's end line")


def ended_shows():
    """The page says over the field that the program has ended: what covers the field's
    middle is that word."""
    return ("const c = document.getElementById('screen').getBoundingClientRect();"
            "const e = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);"
            "return e && e.closest('#ended') ? document.getElementById('ended').innerText : null;")


# The page's own words where the program cannot give them (index.html).
BROKEN_DOWNLOAD = {"zh": "Skyraid 没有下载完整：请重新载入网页。",
                   "en": "Skyraid's download is broken: reload the page."}


@test
def addresses(game):
    """What the address asks for, wrong: below the field the page says what is wrong, in
    the player's language, and plays with the default where there is one; a recording
    that cannot be watched, or a download cut short, ends the program, which the page says
    over the field. Nothing is left uncaught."""
    page = game.page
    page.script("FS.writeFile(arguments[0] + '/garbage.replay', 'not a recording\\n')", PATHS["replays"])
    if page.browser.async_script("skyraidFiles.flush().then(arguments[0])"):
        fail("the garbage recording was not kept")
    # The page with its program cut short, as a download that broke off leaves it.
    broken = tempfile.mkdtemp(prefix="skyraid-broken.", dir=game.work)
    for name in os.listdir(page.build_dir):
        if name.endswith((".html", ".js", ".data")):
            os.symlink(os.path.join(page.build_dir, name), os.path.join(broken, name))
    with open(os.path.join(page.build_dir, "skyraid.wasm"), "rb") as f:
        whole = f.read()
    with open(os.path.join(broken, "skyraid.wasm"), "wb") as f:
        f.write(whole[:len(whole) // 2])
    server = StaticServer(broken)
    bad, unknown = text_of("ADDRESS_BAD_VALUE"), text_of("ADDRESS_UNKNOWN")
    cases = [  # the address, whether the game plays, what the page says below the field
        ("scale=abc", True, bad % "scale=abc"),
        ("scale=999", True, bad % "scale=999"),
        ("scale=0", True, bad % "scale=0"),
        ("game=-1", True, bad % "game=-1"),
        ("lang=xx", True, bad % "language=xx"),
        ("speed=2&scale=2", True, unknown % "speed=2"),
        ("replay=", False, text_of("ADDRESS_NO_RECORDING")),
        ("replay=nothing", False, text_of("ADDRESS_MISSING_RECORDING") % "nothing"),
        ("replay=../../etc/passwd", False, text_of("ADDRESS_MISSING_RECORDING") % "../../etc/passwd"),
        ("replay=garbage.replay", False, text_of("ADDRESS_BAD_RECORDING") % "garbage.replay"),
        (None, False, BROKEN_DOWNLOAD[LANGUAGE]),
    ]
    try:
        for query, plays, said in cases:
            note(f"?{query}" if query is not None else "the program's download cut short")
            page.open((server.url + "index.html") if query is None else f"{page.url}?{query}")
            wait_until("the page saying why", lambda: page.script(
                "return document.getElementById('status').textContent") == said, LIMIT)
            if plays:
                wait_until("the program running", lambda: game.hook("skyraidTest.ready"), LIMIT)
                wait_until("the title picture", game.title_shows, LIMIT)
                if game.hook("skyraidTest.exited"):
                    fail("the program ended")
            else:
                wait_until("the page saying the program has ended", lambda: page.script(ended_shows()), LIMIT)
            # (The download cut short is the one abort wanted.)
            problems = [p for p in game.problems() if query is not None or "program aborted" not in p]
            if problems:
                fail("the page reported:\n  " + "\n  ".join(problems))
    finally:
        server.close()
    game.start()


@test
def ended(game):
    """The program ended (Esc, the window menu's 关闭): a page cannot close itself, so
    over the field it says that the program has ended and how to start again; a key, or a
    click on it, starts the program again."""
    page = game.page
    ways = [("Esc", lambda: page.keys(ESCAPE)),
            ("the window menu's 关闭", lambda: (page.click(300, BAR + 200, button=2), page.keys("c")))]
    again = [("a key", lambda: page.keys("x")), ("a click", lambda: page.click(300, BAR + 200))]
    for (way, end), (how, start) in zip(ways, again):
        note(f"{way} ends the program; {how} starts it again")
        end()
        wait_until("the program ending", lambda: game.hook("skyraidTest.exited"), LIMIT)
        said = wait_until("the page saying the program has ended", lambda: page.script(ended_shows()), LIMIT)
        if said.split("\n") != [text_of("PAGE_ENDED"), text_of("PAGE_AGAIN")]:
            fail(f"over the field: {said!r}")
        page.script("window.before = true")
        start()
        wait_until("the page loaded again", lambda: page.script(
            "return window.before === undefined && window.skyraidTest && skyraidTest.ready"), LIMIT)
        wait_until("the title picture", game.title_shows, LIMIT)


@test
def replay(game):
    """A game played with keys in the page; its recording, downloaded through the page's
    own download, verifies with skyraid-sim, and the field the page showed at a few ticks
    is, pixel for pixel, what skyraid-sim draws at those ticks."""
    page = game.page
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
    why = verify(recording)
    if why:
        fail(f"the recording does not verify:\n{why}")
    with open(recording, encoding="utf-8") as f:
        if not any(line.startswith("storm ") for line in f):
            fail("no storm in the recording: S did not release it")

    note("the page's field at those ticks is skyraid-sim's, pixel for pixel")
    frames = {n: page.frame(f"skyraidTest.frame({n})") for n in wanted}
    if not all(frames.values()):
        fail(f"the page kept no field frames {[n for n, frame in frames.items() if not frame]}")
    for n, tick, differ in differences(frames, recording, game.work):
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
    blocker is on, as a player's is), and says why not otherwise. The address names the
    recording alone, not where the page keeps it. The copy plays the recording, read from
    the page's storage, with the arguments given, and at its end (Space held: four times
    as fast) the field stands still under the 结束 banner."""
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
    wanted = ["--replay", names[0], "--game", "1"]
    if game.hook("skyraidTest.args") != wanted or "replay=" + names[0] not in page.script("return location.search"):
        fail(f"the copy's arguments are {game.hook('skyraidTest.args')} (address {page.script('return location.search')}), "
             f"wanted {wanted}")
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
