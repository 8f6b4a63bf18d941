#!/usr/bin/python3
"""The README's pictures of the page: the browser build (build/web) in headless Chromium,
its whole viewport, a game in play in Chinese and the About box in English.

    tools/take_web_screenshots.py [BUILD_DIR] [OUT_DIR]
"""
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from driver import ALT, ENTER, SPACE, Page, wait_until  # noqa: E402


def shoot(build, out, name, language, play):
    with Page(build, width=800, height=600, language=language) as page:
        page.open()
        wait_until("the first frame", lambda: page.hook("skyraidTest.ready"), 30)
        time.sleep(1.0)
        play(page)
        with open(os.path.join(out, name), "wb") as f:
            f.write(page.browser.screenshot_png())
        print(os.path.join(out, name))


def a_game(page):
    page.keys(ENTER)
    time.sleep(1.5)
    page.hold(SPACE, 1.0)
    time.sleep(2.0)


def the_about_box(page):
    page.keys(ENTER)
    time.sleep(2.0)
    page.keys((ALT, "a"), ENTER)
    time.sleep(0.5)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshots")
    shoot(build, out, "web-playing.png", "zh-CN", a_game)
    shoot(build, out, "web-about-en.png", "en-US", the_about_box)


if __name__ == "__main__":
    main()
