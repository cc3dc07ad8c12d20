#!/usr/bin/env python3
"""Writes a short synthesised WAV beside each audio clip asset (assets/audio/<name>.json -> <name>.wav).

The game ships no recorded sound: every clip is made here from tones, noise and envelopes, mono 8-bit at
16 kHz so the files stay small. Music is a short loop that the mixer repeats for as long as the clip plays.
The output is the same on every run (fixed noise seed), so regenerating changes no file.

    tools/make_sounds.py [assets/audio]
"""
import json
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 16000
MUSIC_LOOP_SECONDS = 4.0
MAX_EFFECT_SECONDS = 1.5


def envelope(t, length, attack=0.01):
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(length - attack, 1e-6)) ** 2


def tone(freq, t):
    return math.sin(2.0 * math.pi * freq * t)


def make_effect(name, length, rng):
    kinds = {
        "swing": lambda t, n: n * 0.7 * math.sin(math.pi * t / length),
        "grunt_swing": lambda t, n: n * 0.6 * math.sin(math.pi * t / length) + 0.3 * tone(110, t),
        "bow_shot": lambda t, n: 0.6 * tone(900 - 1500 * t, t) + 0.3 * n,
        "chop": lambda t, n: 0.8 * n + 0.4 * tone(180, t),
        "click": lambda t, n: tone(1800, t),
        "explosion": lambda t, n: n + 0.5 * tone(55, t),
        "pickup": lambda t, n: tone(880 if t < length / 2 else 1320, t),
        "hurt": lambda t, n: tone(300 - 200 * t, t) + 0.2 * n,
        "grunt_hurt": lambda t, n: tone(160 - 80 * t, t) + 0.3 * n,
        "death_player": lambda t, n: tone(440 * (1.0 - 0.5 * t / length), t),
        "grunt_death": lambda t, n: tone(140 * (1.0 - 0.5 * t / length), t) + 0.3 * n,
        "brute_smash": lambda t, n: n * 0.8 * math.sin(math.pi * t / length) + 0.5 * tone(70, t),
        "brute_death": lambda t, n: tone(90 * (1.0 - 0.6 * t / length), t) + 0.4 * n,
        "sling_throw": lambda t, n: 0.5 * tone(600 - 900 * t, t) + 0.4 * n,
        # The ends of a run: three notes up, or three down.
        "victory": lambda t, n: tone([523, 659, 784][min(2, int(t / 0.5))], t),
        "defeat": lambda t, n: tone([392, 330, 262][min(2, int(t / 0.5))], t),
    }
    shape = kinds.get(name)
    if shape is None:  # footsteps and anything new: a soft thump
        shape = lambda t, n: 0.6 * n + 0.5 * tone(90, t)
    count = int(RATE * min(length, MAX_EFFECT_SECONDS))
    seconds = count / RATE
    smooth = 0.0
    samples = []
    for i in range(count):
        t = i / RATE
        smooth = 0.6 * smooth + 0.4 * rng.uniform(-1.0, 1.0)
        samples.append(0.8 * envelope(t, seconds) * shape(t, smooth))
    return samples


def make_music(name):
    # A four-chord arpeggio; the menu's is slower and higher than the level's.
    chords = [[220, 277, 330], [196, 247, 294], [175, 220, 262], [196, 247, 294]]
    if name == "menu_music":
        chords = [[2 * f for f in c] for c in chords]
        notes_per_second = 4
    else:
        notes_per_second = 8
    count = int(RATE * MUSIC_LOOP_SECONDS)
    note_length = 1.0 / notes_per_second
    samples = []
    for i in range(count):
        t = i / RATE
        chord = chords[int(t / (MUSIC_LOOP_SECONDS / len(chords))) % len(chords)]
        note = int(t / note_length)
        freq = chord[note % len(chord)]
        local = t - note * note_length
        samples.append(0.35 * envelope(local, note_length, 0.005) * tone(freq, t) + 0.1 * tone(chord[0] / 2, t))
    return samples


def write_wav(path, samples):
    data = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "assets/audio")
    for clip in sorted(folder.glob("*.json")):
        asset = json.loads(clip.read_text())
        if asset.get("$type") != "AudioClip":
            continue
        name = clip.stem
        rng = random.Random(name)
        length = float(asset.get("length", 0.0))
        samples = make_music(name) if name.endswith("_music") else make_effect(name, length, rng)
        write_wav(clip.with_suffix(".wav"), samples)
        print(f"{clip.with_suffix('.wav')}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
