#!/usr/bin/env python3
"""Synthesises the game's music loop and sound effects and writes them as Ogg Vorbis.

Everything here is made from sine waves, simple envelopes and seeded noise, so the sounds are our
own. Needs python3 and oggenc (Debian package vorbis-tools); the build does not run this: the
OGG files it writes are committed under assets/audio/.

    python3 tools/audio/make_sounds.py [OUT_DIR]      (default: assets/audio)
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def env_adsr(i, n, attack, release):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, volume=0.5, attack=0.005, release=0.1, harmonics=(1.0,), decay=0.0, bend=0.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + bend * t)
        phase += 2 * math.pi * f / RATE
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        e = env_adsr(i, n, attack, release) * (math.exp(-decay * t) if decay else 1.0)
        out.append(volume * e * s)
    return out


def noise(seconds, volume=0.3, seed=1, smooth=0.5, attack=0.005, release=0.05):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(volume * env_adsr(i, n, attack, release) * last)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def place(track, start, into):
    i0 = int(start * RATE)
    need = i0 + len(track)
    if len(into) < need:
        into.extend([0.0] * (need - len(into)))
    for i, s in enumerate(track):
        into[i0 + i] += s
    return into


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12.0)


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def music_loop():
    # Sixteen bars at 100 bpm in C major: a soft pad, a bass pluck and a music-box melody. The
    # loop's end meets its start (every voice has faded by the last beat).
    beat = 60.0 / 100
    bars = [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")] * 2
    total = len(bars) * 4 * beat
    out = [0.0] * int(total * RATE)
    for b, chord in enumerate(bars):
        start = b * 4 * beat
        for k, name in enumerate(chord):
            octave = "4" if k else "3"
            pad = tone(note(name + octave), 4 * beat, 0.08, attack=0.4, release=0.6, harmonics=(1.0, 0.3, 0.1))
            place(pad, start, out)
        bass = tone(note(chord[0] + "2"), 1.6 * beat, 0.22, attack=0.01, release=0.3, harmonics=(1.0, 0.5), decay=2.0)
        place(bass, start, out)
        place(bass, start + 2 * beat, out)
    melody = ["E5", "G5", "C6", "G5", "A5", "C6", "E6", "C6", "F5", "A5", "C6", "A5", "G5", "B5", "D6", "B5",
              "E5", "G5", "C6", "E6", "A5", "C6", "E6", "G6", "F5", "A5", "C6", "F6", "G5", "B5", "D6", "G5"]
    for i, name in enumerate(melody):
        bell = tone(note(name[0] + name[-1]) if len(name) == 2 else note(name), beat * 0.95, 0.12,
                    attack=0.003, release=0.2, harmonics=(1.0, 0.0, 0.25), decay=3.5)
        place(bell, i * beat, out)
    return normalise(out[: int(total * RATE)], 0.6)


def sounds():
    s = {}
    s["button_click"] = normalise(mix(tone(880, 0.07, 0.6, release=0.05, decay=30, bend=-2.0),
                                      noise(0.02, 0.2, seed=2, smooth=0.2)), 0.7)
    coin = []
    place(tone(note("B5"), 0.12, 0.5, release=0.05, harmonics=(1.0, 0.0, 0.3), decay=8), 0.0, coin)
    place(tone(note("E6"), 0.35, 0.5, release=0.2, harmonics=(1.0, 0.0, 0.3), decay=6), 0.08, coin)
    s["cash_added"] = normalise(coin, 0.7)
    s["image_capture"] = normalise(mix(noise(0.05, 0.6, seed=3, smooth=0.1),
                                       place(noise(0.08, 0.5, seed=4, smooth=0.3), 0.07, [])), 0.7)
    sparkle = []
    for i, name in enumerate(["C6", "E6", "G6", "C7", "E7"]):
        place(tone(note(name), 0.3, 0.3, release=0.2, decay=9, harmonics=(1.0, 0.0, 0.2)), i * 0.06, sparkle)
    s["start_sparkles"] = normalise(sparkle, 0.6)
    up = []
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        place(tone(note(name), 0.22, 0.35, release=0.1, decay=5, harmonics=(1.0, 0.4)), i * 0.09, up)
    s["upgrade"] = normalise(up, 0.7)
    room = []
    for i, name in enumerate(["G4", "C5", "E5", "G5", "C6"]):
        place(tone(note(name), 0.5, 0.3, attack=0.02, release=0.3, decay=3, harmonics=(1.0, 0.3, 0.1)), i * 0.12, room)
    s["room_unlock"] = normalise(room, 0.7)
    jingle = []
    for i, (name, length) in enumerate([("C5", 0.15), ("E5", 0.15), ("G5", 0.15), ("C6", 0.6)]):
        place(tone(note(name), length + 0.2, 0.35, release=0.2, decay=2.5, harmonics=(1.0, 0.3, 0.2)), i * 0.16, jingle)
    place(tone(note("E6"), 0.8, 0.2, attack=0.05, release=0.4, decay=2), 0.48, jingle)
    s["level_complete"] = normalise(jingle, 0.7)
    s["primer_spot"] = normalise(mix(tone(320, 0.12, 0.5, release=0.08, decay=20, bend=-1.5),
                                     noise(0.06, 0.2, seed=5, smooth=0.7)), 0.6)
    s["item_select"] = normalise(tone(note("A5"), 0.1, 0.5, release=0.06, decay=25, harmonics=(1.0, 0.0, 0.4)), 0.6)
    # Tool loops: a soft brush swish and the trimmer's buzz, each a whole number of periods so
    # they loop without a click.
    swish = noise(1.0, 0.4, seed=6, smooth=0.85, attack=0.0, release=0.0)
    lfo = [0.6 + 0.4 * math.sin(2 * math.pi * 2 * i / RATE) for i in range(len(swish))]
    s["tool_brush_loop"] = normalise([a * b for a, b in zip(swish, lfo)], 0.4)
    buzz = tone(120, 1.0, 0.4, attack=0.0, release=0.0, harmonics=(1.0, 0.6, 0.4, 0.3, 0.2))
    s["tool_trimmer_loop"] = normalise(mix(buzz, noise(1.0, 0.05, seed=7, smooth=0.2, attack=0.0, release=0.0)), 0.4)
    return s


def write_ogg(samples, path):
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav = tmp.name
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
        subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", "1", "-o", path, wav], check=True)
    finally:
        os.unlink(wav)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "audio")
    os.makedirs(out, exist_ok=True)
    write_ogg(music_loop(), os.path.join(out, "music_salon_loop.ogg"))
    for name, samples in sounds().items():
        write_ogg(samples, os.path.join(out, name + ".ogg"))


if __name__ == "__main__":
    main()
