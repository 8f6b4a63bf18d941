#!/usr/bin/python3
"""Synthesises the six sound effects into assets/musics/ as 16-bit mono 22050 Hz WAVs.

The car's shot rises, the alien shots fall (each kind with its own timbre), and the
explosions are shaped noise. Every effect is normalised to -1 dBFS and faded in and out
over a few milliseconds, so it starts and stops without a click."""

import math
import os
import struct
import wave

import pixels

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "musics")
RATE = 22050
PEAK = 10 ** (-1 / 20)


def times(seconds):
    return [i / RATE for i in range(round(seconds * RATE))]


def sweep_phase(freqs):
    """Running phase (in cycles) of a tone whose frequency changes per sample."""
    phase, out = 0.0, []
    for f in freqs:
        out.append(phase)
        phase += f / RATE
    return out


def square(p, duty=0.5):
    return 1.0 if (p % 1.0) < duty else -1.0


def triangle(p):
    x = p % 1.0
    return 4 * x - 1 if x < 0.5 else 3 - 4 * x


def lowpass(samples, cutoff_at):
    """One-pole low-pass whose cutoff (Hz) may change with time."""
    y, out = 0.0, []
    for i, x in enumerate(samples):
        a = 1 - math.exp(-2 * math.pi * cutoff_at(i / RATE) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def held_noise(rng, count, hold_at):
    """Noise that keeps each random value for a while: the longer the hold, the lower
    and grittier it sounds."""
    out, value, left = [], 0.0, 0
    for i in range(count):
        if left <= 0:
            value = rng.uniform(-1, 1)
            left = hold_at(i / RATE)
        left -= 1
        out.append(value)
    return out


def missile():
    # The car's shot: a bright pulse wave that shoots upward, with a fizz at the start.
    ts = times(0.24)
    freqs = [700 + 2100 * (1 - math.exp(-t * 28)) for t in ts]
    ph = sweep_phase(freqs)
    rng = pixels.Rng(138)
    out = []
    for t, p in zip(ts, ph):
        tone = 0.6 * square(p, 0.25) + 0.4 * square(p * 2.005, 0.5)
        fizz = rng.uniform(-1, 1) * math.exp(-t * 60)
        out.append((tone + 0.5 * fizz) * math.exp(-t * 11))
    return out


def b_missile():
    # Kind B: a round, sine-like "peew" that falls fast, with a quick vibrato.
    ts = times(0.36)
    freqs = [(350 + 1000 * math.exp(-t * 9)) * (1 + 0.03 * math.sin(2 * math.pi * 28 * t))
             for t in ts]
    ph = sweep_phase(freqs)
    return [(math.sin(2 * math.pi * p) + 0.3 * math.sin(4 * math.pi * p)) *
            min(1.0, t * 80) * math.exp(-t * 5) for t, p in zip(ts, ph)]


def j_missile():
    # Kind J: a hollow square wave that steps down like a little arpeggio, warbling.
    ts = times(0.46)
    steps = (784, 659, 523, 440, 349, 294, 262, 220, 196)
    freqs = [steps[min(len(steps) - 1, int(t / 0.05))] for t in ts]
    ph = sweep_phase(freqs)
    return [square(p, 0.5) * (0.75 + 0.25 * math.sin(2 * math.pi * 18 * t)) *
            math.exp(-t * 3.5) for t, p in zip(ts, ph)]


def t_missile():
    # Kind T: a bomb's whistle, a triangle tone gliding down, with a soft hiss.
    ts = times(0.72)
    freqs = [1900 - 1350 * (t / 0.72) ** 0.8 for t in ts]
    ph = sweep_phase(freqs)
    rng = pixels.Rng(143)
    hiss = lowpass([rng.uniform(-1, 1) for _ in ts], lambda t: 2500)
    return [(0.9 * triangle(p) + 0.25 * h) * min(1.0, t * 30) * (1 - 0.6 * t / 0.72)
            for t, p, h in zip(ts, ph, hiss)]


def sm_explode():
    # A short crunchy burst: held noise that coarsens and muffles as it dies.
    ts = times(0.34)
    rng = pixels.Rng(140)
    raw = held_noise(rng, len(ts), lambda t: 1 + int(t * 40))
    soft = lowpass(raw, lambda t: 5000 * math.exp(-t * 6) + 400)
    return [s * math.exp(-t * 10) for t, s in zip(ts, soft)]


def lg_explode():
    # A long, deep rumble: coarse low noise over a falling thump.
    ts = times(0.92)
    rng = pixels.Rng(136)
    raw = held_noise(rng, len(ts), lambda t: 3 + int(t * 30))
    rumble = lowpass(raw, lambda t: 1400 * math.exp(-t * 3) + 120)
    ph = sweep_phase([70 * math.exp(-t * 1.5) + 30 for t in ts])
    out = []
    for t, n, p in zip(ts, rumble, ph):
        thump = math.sin(2 * math.pi * p) * math.exp(-t * 4)
        out.append((1.4 * n + 0.8 * thump) * min(1.0, t * 150) * math.exp(-t * 2.6))
    return out


def finish(samples):
    fade_in, fade_out = round(0.003 * RATE), round(0.02 * RATE)
    n = len(samples)
    out = list(samples)
    for i in range(fade_in):
        out[i] *= i / fade_in
    for i in range(fade_out):
        out[n - 1 - i] *= i / fade_out
    top = max(abs(s) for s in out)
    return [round(s / top * PEAK * 32767) for s in out]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(samples)}h", *samples))


EFFECTS = {
    "Missile.wav": missile,
    "BMissile.wav": b_missile,
    "JMissile.wav": j_missile,
    "TMissile.wav": t_missile,
    "SmExplode.wav": sm_explode,
    "LgExplode.wav": lg_explode,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(OUT, name), finish(make()))


if __name__ == "__main__":
    main()
