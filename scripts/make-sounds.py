#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ as 16-bit mono WAV files.

Everything is made here from oscillators and filtered noise, with a fixed seed, so the files
are the same on every run. Run scripts/make-content after changing a sound.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
from scenekit import content_dir  # noqa: E402

OUT = content_dir("sounds")
rng = random.Random(20261230)


def seconds(s):
    return int(s * RATE)


def noise(n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def tone(freq, n, shape="sine", phase=0.0):
    out = []
    for i in range(n):
        t = phase + freq * i / RATE
        f = t - math.floor(t)
        if shape == "sine":
            out.append(math.sin(2 * math.pi * t))
        elif shape == "saw":
            out.append(2 * f - 1)
        elif shape == "square":
            out.append(1.0 if f < 0.5 else -1.0)
        else:  # triangle
            out.append(4 * abs(f - 0.5) - 1)
    return out


def envelope(n, attack, release, hold=None):
    a, r = max(1, seconds(attack)), max(1, seconds(release))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        left = n - i
        if left < r:
            g *= left / r
        out.append(g)
    return out


def decay(n, tau):
    return [math.exp(-i / (tau * RATE)) for i in range(n)]


def mul(*xs):
    return [math.prod(v) for v in zip(*xs)]


def add(*xs):
    n = max(len(x) for x in xs)
    return [sum(x[i] for x in xs if i < len(x)) for i in range(n)]


def gain(x, g):
    return [v * g for v in x]


def loop_fade(x, ms=30):
    """Makes a loop seamless by crossfading its tail into its head."""
    k = seconds(ms / 1000.0)
    head, body, tail = x[:k], x[k:-k], x[-k:]
    mixed = [t * (1 - i / k) + h * (i / k) for i, (h, t) in enumerate(zip(head, tail))]
    return body + mixed


def normalise(x, peak=0.85):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def write(name, x, peak=0.85):
    x = normalise(x, peak)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in x))
    print("wrote", os.path.relpath(path))


def water_jet():
    n = seconds(1.6)
    hiss = highpass(noise(n), 1800)
    body = lowpass(noise(n), 900)
    wobble = [1 + 0.25 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(n)]
    return loop_fade(mul(add(gain(hiss, 0.6), body), wobble))


def foam():
    n = seconds(1.6)
    x = gain(lowpass(noise(n), 2500), 0.4)
    for _ in range(38):  # bubbles: short rising chirps
        start = rng.randrange(0, n - seconds(0.05))
        f0 = rng.uniform(500, 1400)
        m = seconds(rng.uniform(0.02, 0.045))
        for i in range(m):
            t = i / RATE
            x[start + i] += 0.5 * math.sin(2 * math.pi * (f0 + 9000 * t) * t) * math.exp(-i / (0.3 * m))
    return loop_fade(x)


def scrub():
    n = seconds(1.2)
    strokes = [0.5 + 0.5 * math.sin(2 * math.pi * 5 * i / RATE) ** 2 for i in range(n)]
    return loop_fade(mul(lowpass(highpass(noise(n), 700), 5000), strokes))


def whoosh():
    n = seconds(2.0)
    air = lowpass(noise(n), 1400)
    hum = gain(tone(110, n, "triangle"), 0.15)
    swell = [0.8 + 0.2 * math.sin(2 * math.pi * 1.5 * i / RATE) for i in range(n)]
    return loop_fade(mul(add(air, hum), swell))


def grinder():
    n = seconds(1.5)
    buzz = add(gain(tone(190, n, "saw"), 0.5), gain(tone(380, n, "square"), 0.15))
    grit = gain(highpass(noise(n), 3000), 0.5)
    return loop_fade(lowpass(add(buzz, grit), 6000))


def polish():
    n = seconds(1.6)
    circles = [0.4 + 0.6 * abs(math.sin(2 * math.pi * 1.25 * i / RATE)) for i in range(n)]
    return loop_fade(mul(lowpass(noise(n), 1800), circles))


def spray():
    n = seconds(1.4)
    return loop_fade(highpass(noise(n), 3500))


def splash():
    n = seconds(0.7)
    return mul(lowpass(noise(n), 2600), decay(n, 0.15))


def crack(freq):
    n = seconds(0.45)
    hit = mul(highpass(noise(n), 1500), decay(n, 0.015))
    ring = mul(add(tone(freq, n), gain(tone(freq * 2.76, n), 0.4)), decay(n, 0.09))
    return add(hit, gain(ring, 0.6))


def pump():
    n = seconds(0.75)
    x = lowpass(noise(n), 3000)
    shape = [math.sin(math.pi * min(1.0, i / n)) ** 0.6 for i in range(n)]
    squeak = mul(tone(620, n, "triangle"), decay(n, 0.08))
    return add(mul(x, shape), gain(squeak, 0.3))


def click():
    n = seconds(0.08)
    return add(mul(tone(1800, n), decay(n, 0.012)), gain(mul(noise(n), decay(n, 0.004)), 0.5))


def key():
    n = seconds(0.05)
    return mul(highpass(noise(n), 2500), decay(n, 0.006))


def note(freq, length, shape="triangle", tau=0.35):
    n = seconds(length)
    return mul(tone(freq, n, shape), decay(n, tau), envelope(n, 0.005, 0.03))


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def level_complete():
    parts = []
    for m, d in [(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.5)]:
        parts += add(note(midi(m), d, "triangle", 0.3), gain(note(midi(m + 12), d, "sine", 0.2), 0.3))
    return parts + [0.0] * seconds(0.2)


def start_chime():
    return add(note(midi(79), 0.6, "sine", 0.25), gain(note(midi(86), 0.6, "sine", 0.2), 0.5))


def background_tune():
    """Eight bars of a light tune over I-vi-IV-V, 100 beats a minute, made to loop."""
    beat = 0.6
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]] * 2
    melody = [76, 74, 72, 74, 76, 76, 76, None, 74, 74, 74, None, 76, 79, 79, None,
              76, 74, 72, 74, 76, 76, 76, 76, 74, 74, 76, 74, 72, None, None, None]
    n = seconds(beat * 4 * len(chords))
    out = [0.0] * n
    for bar, chord in enumerate(chords):
        for b in range(4):
            start = seconds((bar * 4 + b) * beat)
            bass = note(midi(chord[0] - 12), beat * 0.9, "sine", 0.4)
            pad = add(*[gain(note(midi(m), beat * 0.95, "triangle", 0.5), 0.22) for m in chord])
            for i, v in enumerate(add(gain(bass, 0.7), pad)):
                if start + i < n:
                    out[start + i] += v
    for k, m in enumerate(melody):
        if m is None:
            continue
        start = seconds(k * beat)
        for i, v in enumerate(note(midi(m), beat * 0.9, "square", 0.18)):
            if start + i < n:
                out[start + i] += 0.18 * v
    return lowpass(out, 5000)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("water_jet", water_jet())
    write("foam", foam())
    write("scrub", scrub())
    write("dryer", whoosh())
    write("blower", whoosh())
    write("grinder", grinder(), 0.6)
    write("polish", polish())
    write("spray", spray(), 0.6)
    write("splash", splash())
    write("hammer_crack1", crack(420))
    write("hammer_crack2", crack(500))
    write("hammer_crack3", crack(580))
    write("pump", pump())
    write("click", click())
    write("typing", key(), 0.6)
    write("level_complete", level_complete())
    write("start_chime", start_chime())
    write("background_tune", background_tune(), 0.6)


if __name__ == "__main__":
    main()
