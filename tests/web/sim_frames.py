"""Field frames the page drew against skyraid-sim's pictures of the same recording, pixel
for pixel: a game played in the page (web_tests.py replay) and a run watched from the
hall's board (tests/hall/hall_page_test.py). The tools come from the environment, as
CTest sets it: SKYRAID_SIM, PNG_TO_PPM (skyraid-png-to-ppm), SHOT_CHECK."""

import os
import subprocess

from driver import write_ppm


def ticks_of_field_frames(recording):
    """The frame tick (skyraid-sim's TICK) of every field frame the page drew in the run of
    the recording (a path), in order: a paused tick draws nothing."""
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


def differences(frames, recording, work):
    """For each field frame n the page kept ({n: (width, height, RGB bytes)}, counted from 1
    as skyraidTest.fieldFrames counts them), (n, its tick, how many of its pixels differ
    from what skyraid-sim --shot draws at that tick of the recording); AssertionError when
    they cannot be compared."""
    tick_of = ticks_of_field_frames(recording)
    if len(tick_of) < max(frames):
        raise AssertionError(f"the recording has {len(tick_of)} ticks that drew, the page drew {max(frames)} or more")
    cases = [(n, tick_of[n - 1], os.path.join(work, f"sim-{n}.png")) for n in sorted(frames)]
    args = [a for _, tick, path in cases for a in ("--shot", f"{tick}:{path}")]
    result = subprocess.run([os.environ["SKYRAID_SIM"], "--replay", recording, "--quiet", *args],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"skyraid-sim --shot: {result.stderr}")
    found = []
    for n, tick, path in cases:
        width, height, rgb = frames[n]
        ours, theirs = os.path.join(work, f"page-{n}.ppm"), os.path.join(work, f"sim-{n}.ppm")
        write_ppm(ours, width, height, rgb)
        converted = subprocess.run([os.environ["PNG_TO_PPM"], path, theirs], capture_output=True, text=True)
        if converted.returncode != 0:
            raise AssertionError(f"skyraid-png-to-ppm: {converted.stderr}")
        with open(theirs, "rb") as f:
            size = tuple(map(int, f.read(32).split()[1:3]))
        if size != (width, height):
            raise AssertionError(f"tick {tick}: the page's field is {width} x {height}, skyraid-sim's {size[0]} x {size[1]}")
        diff = subprocess.run([os.environ["SHOT_CHECK"], "diff", ours, theirs, "0", "0", str(width), str(height)],
                              capture_output=True, text=True)
        if diff.returncode != 0:
            raise AssertionError(f"skyraid-shot-check diff: {diff.stderr.strip()}")
        found.append((n, tick, float(diff.stdout)))
    return found
