#!/usr/bin/env python3
"""Synthesises every sound of the game and encodes it as OGG Vorbis with sox.

    python3 assets/sounds/make_sounds.py

Standard library only, plus the sox program. Everything is deterministic (fixed seeds), so a
rerun gives the same samples. Every effect is cut to the length of its sound and
scaled to one RMS level over the whole file (what `sox FILE -n stats` reports as "RMS lev dB"),
so they play equally loud; every peak stays below -1 dBFS. The music is 16 bars at 120 bpm, rendered onto a
circular buffer so that the tails of the last bar ring on into the first: the file ends exactly
where it begins and loops without a joint.
"""

import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))

EFFECT_RMS_DB = -18.0  # whole-file RMS of every effect
MUSIC_RMS_DB = -21.0  # whole-file RMS of the music loop; the game plays it at half volume too
PEAK_LIMIT_DB = -1.5  # before encoding; the lossy codec may add a few tenths


def note_hz(name):
    """'A4' -> 440.0; sharps written 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12.0)


def buffer(seconds):
    return array.array("d", bytes(8 * int(round(seconds * RATE))))


def add_tone(buf, start, dur, freq, amp, partials=((1, 1.0),), attack=0.005, decay=None, release=0.02,
             vibrato=0.0, glide=0.0, wrap=False):
    """Adds a tone: additive partials, linear attack, exponential decay (time constant `decay`)
    or a flat sustain, and a short linear release at the end of `dur`.
    `glide` bends the pitch by that many semitones over the note. `wrap` writes modulo the
    buffer length (for the music loop)."""
    n0 = int(round(start * RATE))
    n = int(round(dur * RATE))
    size = len(buf)
    phase = [0.0] * len(partials)
    two_pi = 2 * math.pi
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = dur - t
        if left < release:
            env *= max(0.0, left / release)
        f = freq * (2 ** (glide * t / dur / 12.0)) if glide else freq
        if vibrato:
            f *= 1.0 + vibrato * math.sin(two_pi * 5.5 * t)
        s = 0.0
        for k, (mult, pamp) in enumerate(partials):
            phase[k] += two_pi * f * mult / RATE
            s += pamp * math.sin(phase[k])
        j = n0 + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buf[j] += amp * env * s


def add_noise(buf, start, dur, amp, decay, seed, lowpass=0.5, wrap=False):
    """A burst of one-pole low-passed noise with an exponential decay."""
    rnd = random.Random(seed)
    n0 = int(round(start * RATE))
    n = int(round(dur * RATE))
    size = len(buf)
    y = 0.0
    for i in range(n):
        t = i / RATE
        y += lowpass * (rnd.uniform(-1, 1) - y)
        j = n0 + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buf[j] += amp * y * math.exp(-t / decay) * min(1.0, t / 0.001, (dur - t) / 0.005)


def peak(buf):
    return max(abs(v) for v in buf)


def rms(buf):
    return math.sqrt(sum(v * v for v in buf) / len(buf))


def db(x):
    return 20 * math.log10(x) if x > 0 else -float("inf")


def scale_to(buf, gain):
    for i in range(len(buf)):
        buf[i] *= gain


def finish_effect(buf):
    scale_to(buf, 10 ** (EFFECT_RMS_DB / 20) / rms(buf))
    p = peak(buf)
    if db(p) > PEAK_LIMIT_DB:
        sys.exit("effect would clip: peak %.2f dBFS; lower its crest factor" % db(p))
    return buf


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
        w.writeframes(pcm.tobytes())


# --- Effects ----------------------------------------------------------------------------

BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05))
WOOD = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.06))


def sfx_pick():
    # a light wooden tock: the tile leaves the board
    b = buffer(0.16)
    add_tone(b, 0, 0.16, 760, 0.6, WOOD, attack=0.001, decay=0.03, glide=-3)
    add_tone(b, 0, 0.12, 1520, 0.2, SOFT, attack=0.001, decay=0.015)
    add_noise(b, 0, 0.03, 0.25, 0.006, seed=1)
    return finish_effect(b)


def sfx_combo():
    # three bright notes up a major triad, a little sparkle on top
    b = buffer(0.75)
    for k, n in enumerate(["E6", "G6", "C7"]):
        add_tone(b, k * 0.07, 0.75 - k * 0.07, note_hz(n), 0.35, BELL, attack=0.002, decay=0.18)
    for k in range(5):
        add_tone(b, 0.18 + k * 0.05, 0.2, note_hz("C8") * (1 + 0.06 * k), 0.05, SOFT, attack=0.001, decay=0.04)
    return finish_effect(b)


def sfx_win():
    # rising arpeggio into a held major chord
    b = buffer(2.0)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        add_tone(b, k * 0.12, 0.5, note_hz(n), 0.3, BELL, attack=0.003, decay=0.2)
    for n in ["C5", "E5", "G5", "C6", "E6"]:
        add_tone(b, 0.5, 1.5, note_hz(n), 0.14, SOFT, attack=0.02, decay=0.6, release=0.3, vibrato=0.003)
    add_tone(b, 0.5, 1.5, note_hz("C3"), 0.25, SOFT, attack=0.01, decay=0.5, release=0.3)
    return finish_effect(b)


def sfx_lose():
    # three falling notes, the last one drooping: a gentle "oh no"
    b = buffer(1.6)
    for k, (n, d) in enumerate([("G4", 0.28), ("F#4", 0.28), ("F4", 1.0)]):
        add_tone(b, k * 0.3, d, note_hz(n), 0.35, ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1)), attack=0.02,
                 decay=0.5 if k == 2 else None, release=0.12, vibrato=0.012 if k == 2 else 0.004,
                 glide=-1.5 if k == 2 else 0)
    add_tone(b, 0.6, 1.0, note_hz("F2"), 0.25, SOFT, attack=0.03, decay=0.5, release=0.2)
    return finish_effect(b)


def sfx_click():
    # a soft, short button tick
    b = buffer(0.08)
    add_tone(b, 0, 0.08, 1150, 0.6, SOFT, attack=0.001, decay=0.018)
    add_noise(b, 0, 0.015, 0.15, 0.003, seed=2, lowpass=0.3)
    return finish_effect(b)


def sfx_support_click():
    # the boosters and helpers: a two-step blip, higher and friendlier than the plain click
    b = buffer(0.16)
    add_tone(b, 0, 0.07, note_hz("E6"), 0.5, SOFT, attack=0.002, decay=0.03)
    add_tone(b, 0.055, 0.105, note_hz("B6"), 0.5, SOFT, attack=0.002, decay=0.035)
    return finish_effect(b)


def sfx_purchase():
    # coins: two bright strikes and a shimmer tail
    b = buffer(0.9)
    add_tone(b, 0, 0.4, note_hz("B6"), 0.35, BELL, attack=0.001, decay=0.08)
    add_tone(b, 0.09, 0.8, note_hz("E7"), 0.35, BELL, attack=0.001, decay=0.22)
    for k in range(8):
        add_tone(b, 0.12 + 0.045 * k, 0.25, note_hz("E7") * (1.25 + 0.09 * (k % 4)), 0.06, SOFT, attack=0.001,
                 decay=0.05)
    add_noise(b, 0.09, 0.3, 0.08, 0.05, seed=3, lowpass=0.9)
    return finish_effect(b)


# --- Music ------------------------------------------------------------------------------

BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 16

CHORDS = [  # one chord per bar; four phrases of four bars
    ("C", ["C4", "E4", "G4"], "C2"), ("A", ["A3", "C4", "E4"], "A1"),
    ("F", ["F3", "A3", "C4"], "F1"), ("G", ["G3", "B3", "D4"], "G1"),
]
# melody per phrase: (beat within the four-bar phrase, note, beats); None = the phrase rests
MELODIES = [
    None,
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 2), (4, "A5", 1.5), (5.5, "G5", 0.5), (6, "E5", 2),
     (8, "F5", 1), (9, "A5", 1), (10, "C6", 1.5), (11.5, "A5", 0.5), (12, "G5", 3)],
    [(0, "G5", 1), (1, "E5", 1), (2, "C5", 2), (4, "E5", 1), (5, "A5", 1), (6, "G5", 2),
     (8, "A5", 1), (9, "F5", 1), (10, "C5", 2), (12, "D5", 1), (13, "G5", 1), (14, "B5", 2)],
    [(0, "C6", 1.5), (1.5, "B5", 0.5), (2, "G5", 2), (4, "A5", 1), (5, "E5", 1), (6, "C5", 2),
     (8, "F5", 1), (9, "A5", 1), (10, "G5", 1), (11, "F5", 1), (12, "D5", 2), (14, "G4", 2)],
]
MARIMBA = ((1, 1.0), (3.9, 0.12), (9.2, 0.03))


def music_loop():
    total = BARS * BAR
    b = buffer(total)
    rnd = random.Random(7)
    for bar in range(BARS):
        t0 = bar * BAR
        _, chord, root = CHORDS[bar % 4]
        # warm pad, crossfading into the next bar (wraps from the last bar into the first)
        for n in chord:
            add_tone(b, t0, BAR + 0.4, note_hz(n), 0.05, SOFT, attack=0.35, release=0.45, vibrato=0.002, wrap=True)
        # bass on beats 1 and 3
        for beat in (0, 2):
            add_tone(b, t0 + beat * BEAT, BEAT * 1.6, note_hz(root), 0.22, ((1, 1.0), (2, 0.3)), attack=0.008,
                     decay=0.45, release=0.1, wrap=True)
        # marimba arpeggio in eighths
        pattern = [0, 1, 2, 1, 0, 2, 1, 2] if bar % 2 == 0 else [0, 2, 1, 2, 0, 1, 2, 1]
        for k, idx in enumerate(pattern):
            n = chord[idx]
            f = note_hz(n) * 2
            add_tone(b, t0 + k * BEAT / 2, 0.5, f, 0.07 if k % 2 == 0 else 0.05, MARIMBA, attack=0.002,
                     decay=0.12, release=0.05, wrap=True)
        # soft shaker on the off-beats, from the second phrase on
        if bar >= 4:
            for k in range(4):
                add_noise(b, t0 + (k + 0.5) * BEAT, 0.08, 0.04, 0.025, seed=rnd.randrange(1 << 30), lowpass=0.35,
                          wrap=True)
    for phrase, mel in enumerate(MELODIES):
        if not mel:
            continue
        base = phrase * 4 * BAR
        for beat, n, beats in mel:
            add_tone(b, base + beat * BEAT, beats * BEAT + 0.25, note_hz(n), 0.11, BELL, attack=0.004, decay=0.5,
                     release=0.2, vibrato=0.003, wrap=True)
    scale_to(b, 10 ** (MUSIC_RMS_DB / 20) / rms(b))
    if db(peak(b)) > PEAK_LIMIT_DB:
        sys.exit("music would clip: peak %.2f dBFS" % db(peak(b)))
    return b


SOUNDS = {
    "PickTile": sfx_pick,
    "WinCombo": sfx_combo,
    "WinLevel": sfx_win,
    "LoseLevel": sfx_lose,
    "NormalButtonClick": sfx_click,
    "SupportButtonClick": sfx_support_click,
    "PurchasedSuccessfully": sfx_purchase,
    "BackgroundMusic": music_loop,
}


def sox_stats(path):
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    vals = {}
    for line in out.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2:
            vals[parts[0].strip()] = parts[1]
    return vals


def main():
    if not shutil.which("sox"):
        sys.exit("sox not found (Debian package sox, with libsox-fmt-all for ogg)")
    only = sys.argv[1:]
    with tempfile.TemporaryDirectory() as tmp:
        for name, fn in SOUNDS.items():
            if only and name not in only:
                continue
            buf = fn()
            wav = os.path.join(tmp, name + ".wav")
            ogg = os.path.join(HERE, name + ".ogg")
            write_wav(wav, buf)
            subprocess.run(["sox", "-R", wav, "-C", "5", ogg], check=True)  # -R: same stream serial every run
            st = sox_stats(ogg)
            samples = subprocess.run(["soxi", "-s", ogg], capture_output=True, text=True, check=True).stdout.strip()
            print("%-22s %6.2f s  %8s samples  peak %6s dBFS  RMS %6s dB  %5.1f KB" % (
                name, len(buf) / RATE, samples, st.get("Pk lev dB"), st.get("RMS lev dB"),
                os.path.getsize(ogg) / 1024.0))
            if float(st["Pk lev dB"]) > -1.0:
                sys.exit("%s: encoded peak %s dBFS is above -1 dBFS" % (name, st["Pk lev dB"]))
            if int(samples) != len(buf):
                sys.exit("%s: encoded length %s differs from %d" % (name, samples, len(buf)))


if __name__ == "__main__":
    main()
