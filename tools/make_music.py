#!/usr/bin/python3
"""Writes the background tune, assets/musics/Music.mid: a General MIDI file (format 1)
with a square-wave lead, a driving bass, a soft pad and drums on channel 10.

The tune is in A minor at 144 beats a minute, about 68 seconds long:
intro, theme, theme varied, a middle part, the theme again, and a short ending."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "musics")
PPQ = 480              # ticks per quarter note
EIGHTH = PPQ // 2
BAR = 8 * EIGHTH
BPM = 144

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_note(name):
    """'A4' -> 69, 'G#5' -> 80."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


# The lead line, one string per bar, "note:eighths" or "r:eighths".
THEME = [
    "A4:2 C5:1 E5:1 A5:2 G5:1 E5:1", "F5:3 E5:1 C5:2 A4:2",
    "G4:1 C5:1 E5:1 G5:1 E5:2 C5:2", "D5:3 B4:1 G4:4",
    "A4:2 C5:1 E5:1 A5:2 B5:1 C6:1", "A5:3 G5:1 F5:2 E5:2",
    "D5:2 G5:2 B4:2 D5:2", "B4:2 E5:2 G#5:4",
]
THEME_VARIED = [
    "E5:1 E5:1 A5:2 E5:1 C5:1 A4:2", "F5:1 F5:1 A5:2 F5:1 C5:1 A4:2",
    "G5:1 G5:1 C6:2 G5:1 E5:1 C5:2", "B4:2 D5:2 G5:2 F5:1 E5:1",
    "C5:2 E5:2 A5:3 G5:1", "F5:2 A5:2 C6:3 B5:1",
    "B5:2 A5:1 G5:1 D5:2 B4:2", "A4:6 r:2",
]
MIDDLE = [
    "D5:3 F5:1 A5:4", "G5:2 F5:2 E5:2 D5:2",
    "C5:3 E5:1 A5:4", "B5:2 A5:2 G5:2 E5:2",
    "F5:2 A5:2 C6:2 A5:2", "B5:2 D6:2 B5:2 G5:2",
    "G#5:4 B5:4", "E6:4 D6:1 C6:1 B5:2",
]
ENDING = ["A5:8", "F5:8", "G5:4 B5:4", "A5:8", "A5:8"]

A_CHORDS = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
A_VARIED_CHORDS = ["Am", "F", "C", "G", "Am", "F", "G", "Am"]
MIDDLE_CHORDS = ["Dm", "Dm", "Am", "Am", "F", "G", "E", "E"]
ENDING_CHORDS = ["Am", "F", "G", "Am", "Am"]

CHORDS = {  # bass root, pad voicing
    "Am": ("A1", ("A3", "C4", "E4")),
    "F": ("F1", ("F3", "A3", "C4")),
    "C": ("C2", ("G3", "C4", "E4")),
    "G": ("G1", ("G3", "B3", "D4")),
    "E": ("E1", ("G#3", "B3", "E4")),
    "Dm": ("D2", ("A3", "D4", "F4")),
}

# Sections: (name, lead bars, chords, drum style). The intro has no lead and no pad.
SECTIONS = [
    ("intro", ["r:8"] * 4, ["Am", "Am", "F", "G"], "intro"),
    ("theme", THEME, A_CHORDS, "rock"),
    ("theme varied", THEME_VARIED, A_VARIED_CHORDS, "rock"),
    ("middle", MIDDLE, MIDDLE_CHORDS, "drive"),
    ("theme again", THEME[:4] + THEME_VARIED[4:], A_VARIED_CHORDS, "rock"),
    ("ending", ENDING, ENDING_CHORDS, "ending"),
]

KICK, SNARE, HAT, OPEN_HAT, CRASH, TOM_LO, TOM_MID, TOM_HI = 36, 38, 42, 46, 49, 45, 47, 50


class Track:
    def __init__(self, name, channel=None, program=None, volume=100, pan=64):
        self.events = []  # (tick, order, bytes); note-offs sort before note-ons
        self.channel = channel
        self.meta(0, 0x03, name.encode("ascii"))
        if channel is not None:
            self.add(0, 1, bytes((0xB0 | channel, 7, volume)))
            self.add(0, 1, bytes((0xB0 | channel, 10, pan)))
            self.add(0, 1, bytes((0xB0 | channel, 91, 40)))
            if program is not None:
                self.add(0, 1, bytes((0xC0 | channel, program)))

    def add(self, tick, order, data):
        self.events.append((tick, order, data))

    def meta(self, tick, kind, data):
        self.add(tick, 0, bytes((0xFF, kind)) + vlq(len(data)) + data)

    def note(self, tick, length, pitch, velocity):
        self.add(tick, 2, bytes((0x90 | self.channel, pitch, velocity)))
        self.add(tick + length, 1, bytes((0x80 | self.channel, pitch, 0)))

    def chunk(self, end):
        body, now = b"", 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - now) + data
            now = tick
        body += vlq(end - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_lead(track, bar, line):
    tick = bar * BAR
    for token in line.split():
        name, eighths = token.split(":")
        length = int(eighths) * EIGHTH
        if name != "r":
            # Notes on the beat speak a little louder; a small gap keeps them detached.
            accent = 100 if tick % PPQ == 0 else 88
            track.note(tick, length - 30, midi_note(name), accent)
        tick += length
    assert tick == (bar + 1) * BAR, f"bar {bar} does not add up to a whole bar"


def write_bass(track, bar, chord, last):
    root = midi_note(CHORDS[chord][0])
    if last:
        track.note(bar * BAR, BAR - 60, root, 100)
        return
    for step, offset in enumerate((0, 0, 12, 0, 0, 12, 7, 12)):
        velocity = 104 if step % 2 == 0 else 84
        track.note(bar * BAR + step * EIGHTH, EIGHTH - 40, root + offset, velocity)


def write_pad(track, bar, chord):
    for name in CHORDS[chord][1]:
        track.note(bar * BAR, BAR - 20, midi_note(name), 52)


def write_drums(track, bar, style, first, last):
    t0 = bar * BAR

    def hit(eighth, pitch, velocity, sixteenth=0):
        track.note(t0 + eighth * EIGHTH + sixteenth * EIGHTH // 2, EIGHTH // 2, pitch,
                   velocity)

    if style == "ending" and last:
        hit(0, CRASH, 120)
        hit(0, KICK, 120)
        return
    if first and style != "intro":
        hit(0, CRASH, 110)
    for e in range(8):
        hit(e, OPEN_HAT if (style == "drive" and e % 2 == 1) else HAT, 80 if e % 2 else 64)
    if style == "drive":
        kicks, snares = (0, 2, 4, 6), (2, 6)
    elif style == "intro" and bar < 2:
        kicks, snares = (0, 4), ()
    else:
        kicks, snares = (0, 3, 4), (2, 6)
    for e in kicks:
        hit(e, KICK, 112)
    for e in snares:
        hit(e, SNARE, 104)


def write_fill(track, bar):
    """Tom run over the last beat of a section."""
    t0 = bar * BAR + 6 * EIGHTH
    for k, pitch in enumerate((TOM_HI, TOM_HI, TOM_MID, TOM_LO)):
        track.note(t0 + k * EIGHTH // 2, EIGHTH // 2, pitch, 96 + 4 * k)


def build():
    conductor = Track("Skyraid")
    conductor.meta(0, 0x51, (60_000_000 // BPM).to_bytes(3, "big"))
    conductor.meta(0, 0x58, bytes((4, 2, 24, 8)))
    conductor.meta(0, 0x59, bytes((0, 1)))  # A minor
    lead = Track("Lead", channel=0, program=80, volume=96, pan=72)    # square lead
    bass = Track("Bass", channel=1, program=38, volume=110, pan=56)   # synth bass
    pad = Track("Pad", channel=2, program=89, volume=70, pan=64)      # warm pad
    drums = Track("Drums", channel=9, volume=100)

    bar = 0
    for s, (name, lines, chords, style) in enumerate(SECTIONS):
        conductor.meta(bar * BAR, 0x06, name.encode("ascii"))
        for k, (line, chord) in enumerate(zip(lines, chords)):
            final = s == len(SECTIONS) - 1 and k == len(lines) - 1
            write_lead(lead, bar, line)
            write_bass(bass, bar, chord, final)
            if style != "intro":
                write_pad(pad, bar, chord)
            write_drums(drums, bar, style, k == 0, final)
            if k == len(lines) - 1 and not final:
                write_fill(drums, bar)
            bar += 1
    # Every track ends together, a beat after the last chord has rung.
    end = bar * BAR + PPQ
    tracks = (conductor, lead, bass, pad, drums)
    head = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    return head + b"".join(t.chunk(end) for t in tracks)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "Music.mid"), "wb") as f:
        f.write(build())


if __name__ == "__main__":
    main()
