#!/usr/bin/env python3
"""Synthesises every sound of the game and encodes it as OGG Vorbis with sox.

    python3 assets/sounds/make_sounds.py

Standard library only, plus the sox program. Everything is deterministic (fixed seeds), so a
rerun gives the same samples. Every effect is cut to the length of its sound and
scaled to one RMS level over the whole file (what `sox FILE -n stats` reports as "RMS lev dB"),
so they play equally loud; every peak stays below -1 dBFS. The three music tracks (play, home,
calm; a little over two minutes each, all at one RMS level) are rendered onto circular buffers so
that the tails of the last bar ring on into the first: each file ends exactly where it begins and
loops without a joint.

    python3 assets/sounds/make_sounds.py MusicCalm   # only the named sounds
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
MUSIC_RMS_DB = -21.0  # whole-file RMS of every music track; the game plays them at half volume too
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
#
# Three pieces of a little over two minutes, each built from sections of four bars (verse, chorus,
# bridge, ...) with melodies drawn by a seeded generator, so that a section repeats as a song would
# repeat it, not the whole track every half minute. Each is rendered onto a circular buffer: the
# tails of the last bar ring on into the first, so the file ends exactly where it begins.

MARIMBA = ((1, 1.0), (3.9, 0.12), (9.2, 0.03))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.22), (4, 0.1), (5, 0.05))
FLUTE = ((1, 1.0), (2, 0.12), (3, 0.04))
PIANO = ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.08), (6, 0.02))

_note_cache = {}


def _render_note(dur, freq, partials, attack, decay, release, vibrato, glide):
    key = (round(dur * RATE), round(freq, 4), partials, attack, decay, release, vibrato, glide)
    note = _note_cache.get(key)
    if note is None:
        note = buffer(dur)
        add_tone(note, 0, dur, freq, 1.0, partials, attack, decay, release, vibrato, glide)
        _note_cache[key] = note
    return note


def mix_note(buf, start, dur, freq, amp, partials=SOFT, attack=0.005, decay=None, release=0.02, vibrato=0.0,
             glide=0.0):
    """add_tone for the music: each distinct note is synthesised once and mixed in, wrapping round the loop."""
    note = _render_note(dur, freq, partials, attack, decay, release, vibrato, glide)
    n0 = int(round(start * RATE))
    size = len(buf)
    for i, v in enumerate(note):
        buf[(n0 + i) % size] += amp * v


_noise_cache = {}


def mix_noise(buf, start, dur, amp, decay, variant, lowpass):
    key = (round(dur * RATE), decay, variant, lowpass)
    burst = _noise_cache.get(key)
    if burst is None:
        burst = buffer(dur)
        add_noise(burst, 0, dur, 1.0, decay, seed=100 + variant, lowpass=lowpass)
        _noise_cache[key] = burst
    n0 = int(round(start * RATE))
    size = len(buf)
    for i, v in enumerate(burst):
        buf[(n0 + i) % size] += amp * v


NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def midi(name):
    return int(round(69 + 12 * math.log2(note_hz(name) / 440.0)))


# chords as (root midi note of the bass, chord tones as midi notes around middle C)
def chord(root_name, kind="maj"):
    r = midi(root_name)
    steps = {"maj": (0, 4, 7), "min": (0, 3, 7), "sus": (0, 5, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10),
             "add9": (0, 4, 7, 14)}[kind]
    tones = [r + s for s in steps]
    while tones[0] < 55:  # keep the pad between G3 and about C5
        tones = [t + 12 for t in tones]
    while tones[0] > 64:
        tones = [t - 12 for t in tones]
    bass = r
    while bass > 43:
        bass -= 12
    while bass < 31:
        bass += 12
    return bass, tones


def scale_notes(tonic, minor=False):
    steps = (0, 2, 3, 5, 7, 8, 10) if minor else (0, 2, 4, 5, 7, 9, 11)
    t = midi(tonic)
    return sorted({t + s + 12 * o for s in steps for o in range(-2, 3)})


RHYTHMS = [  # one bar of melody rhythm: (beat, length in beats)
    [(0, 1), (1, 1), (2, 2)],
    [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
    [(0, 2), (2, 1), (3, 1)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)],
    [(0, 1), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
    [(0, 3), (3, 1)],
    [(0, 4)],
]


def make_melody(rnd, chords, scale, low, high, busy):
    """One four-bar phrase: chord tones on strong beats, steps of the scale between, a long last note."""
    notes = []
    cur = rnd.choice([t for t in scale if low + 4 <= t <= high - 4])
    for bar, (_, tones) in enumerate(chords):
        pool = RHYTHMS[:5] if busy else RHYTHMS[2:]
        rhythm = rnd.choice(pool) if bar < 3 else rnd.choice([[(0, 2), (2, 2)], [(0, 1), (1, 3)], [(0, 4)]])
        for beat, length in rhythm:
            strong = beat in (0, 2)
            if strong:
                choices = [t + 12 * o for t in tones for o in (0, 1, 2) if low <= t + 12 * o <= high]
                cur = min(choices, key=lambda t: (abs(t - cur) + rnd.random() * 5))
            else:
                i = scale.index(min(scale, key=lambda t: abs(t - cur)))
                i += rnd.choice([-2, -1, -1, 1, 1, 2])
                cur = max(low, min(high, scale[max(0, min(len(scale) - 1, i))]))
            notes.append((bar * 4 + beat, cur, length))
    return notes


def render_piece(piece):
    beat = 60.0 / piece["bpm"]
    bar = 4 * beat
    sections = piece["form"]
    total_bars = 4 * len(sections)
    b = buffer(total_bars * bar)
    rnd = random.Random(piece["seed"])
    melodies = {}
    for name, (chords, busy) in piece["sections"].items():
        melodies[name] = make_melody(rnd, chords, piece["scale"], piece["low"], piece["high"], busy)
    for si, name in enumerate(sections):
        chords, _ = piece["sections"][name]
        layers = piece["layers"][si]
        for k, (bass, tones) in enumerate(chords):
            bi = si * 4 + k
            t0 = bi * bar
            for n in tones:
                mix_note(b, t0, bar + 0.5, midi_hz(n), piece["pad"], SOFT, attack=0.4, release=0.5, vibrato=0.002)
            if "bass" in layers:
                for bt in piece["bass_beats"]:
                    mix_note(b, t0 + bt * beat, beat * 1.5, midi_hz(bass), piece["bass"], ((1, 1.0), (2, 0.3)),
                             attack=0.008, decay=0.5, release=0.1)
            if "arp" in layers:
                inst, amp, step, decay = piece["arp"]
                count = int(round(4 / step))
                order = [0, 1, 2, 1, 0, 2, 1, 2] if bi % 2 == 0 else [0, 2, 1, 2, 0, 1, 2, 1]
                for j in range(count):
                    n = tones[order[j % len(order)] % len(tones)] + 12
                    mix_note(b, t0 + j * step * beat, 0.6, midi_hz(n), amp if j % 2 == 0 else amp * 0.7, inst,
                             attack=0.002, decay=decay, release=0.05)
            if "drums" in layers:
                for j in range(4):
                    if j % 2 == 0:  # a soft kick on 1 and 3
                        mix_note(b, t0 + j * beat, 0.25, 110, piece["kick"], ((1, 1.0),), attack=0.001, decay=0.07,
                                 release=0.05, glide=-24)
                    mix_noise(b, t0 + (j + 0.5) * beat, 0.08, piece["shaker"], 0.025, j % 3, 0.35)
            if "shaker" in layers:
                for j in range(4):
                    mix_noise(b, t0 + (j + 0.5) * beat, 0.08, piece["shaker"] * 0.7, 0.025, j % 3, 0.35)
        if "melody" in layers:
            inst, amp, vib = piece["lead"]
            for bt, n, length in melodies[name]:
                mix_note(b, si * 4 * bar + bt * beat, length * beat + 0.3, midi_hz(n + piece.get("lead_shift", 0)),
                         amp, inst, attack=piece.get("lead_attack", 0.005), decay=piece.get("lead_decay", 0.6),
                         release=0.25, vibrato=vib)
    scale_to(b, 10 ** (MUSIC_RMS_DB / 20) / rms(b))
    if db(peak(b)) > PEAK_LIMIT_DB:
        sys.exit("music would clip: peak %.2f dBFS" % db(peak(b)))
    return b


def four(*names):
    """Chord symbols such as "C", "Am", "Am7", "FM7", "Gsus", "C9" (add9) -> (bass, tones) per bar."""
    kinds = {"": "maj", "m": "min", "m7": "min7", "M7": "maj7", "sus": "sus", "9": "add9"}
    out = []
    for n in names:
        root = n[:2] if len(n) > 1 and n[1] in "#b" else n[:1]
        out.append(chord(root + "3", kinds[n[len(root):]]))
    return out


# the play track: C major at 120 bpm, bright marimba and a light beat; 64 bars, 128 s
PLAY = {
    "bpm": 120, "seed": 16, "scale": scale_notes("C5"), "low": midi("G4"), "high": midi("E6"),
    "sections": {"intro": (four("C", "Am", "F", "G"), False), "A": (four("C", "Am", "F", "G"), True),
                 "B": (four("F", "G", "Em", "Am"), True), "C": (four("Dm", "G", "C", "Am"), False),
                 "D": (four("F", "C", "Dm", "G"), True)},
    "form": ["intro", "A", "A", "B", "C", "A", "D", "B", "intro", "C", "D", "A", "B", "C", "D", "A"],
    "layers": [("arp",), ("arp", "bass", "melody"), ("arp", "bass", "melody", "drums"),
               ("arp", "bass", "melody", "drums"), ("bass", "melody", "shaker"), ("arp", "bass", "melody", "drums"),
               ("arp", "bass", "melody", "drums"), ("arp", "bass", "melody", "drums"), ("arp", "bass"),
               ("bass", "melody", "shaker"), ("arp", "bass", "melody"), ("arp", "bass", "melody", "drums"),
               ("arp", "bass", "melody", "drums"), ("bass", "melody", "shaker"), ("arp", "bass", "melody", "drums"),
               ("arp", "bass")],  # winds down into the intro at the loop point
    "pad": 0.045, "bass": 0.22, "bass_beats": (0, 2), "arp": (MARIMBA, 0.07, 0.5, 0.12), "kick": 0.35,
    "shaker": 0.04, "lead": (BELL, 0.11, 0.003),
}

# the home track: G major at 100 bpm, a plucked guitar-like arpeggio and a flute; 56 bars, 134.4 s
HOME = {
    "bpm": 100, "seed": 7, "scale": scale_notes("G4"), "low": midi("D5"), "high": midi("D6"),
    "sections": {"A": (four("G", "D", "Em", "C"), True), "B": (four("C", "G", "Am", "D"), False),
                 "C": (four("Em", "C", "G", "D"), True), "D": (four("Am", "D", "G", "G"), False)},
    "form": ["A", "A", "B", "C", "A", "D", "B", "C", "C", "D", "A", "B", "D", "A"],
    "layers": [("arp", "bass"), ("arp", "bass", "melody"), ("arp", "bass", "melody", "shaker"),
               ("arp", "bass", "melody", "shaker"), ("arp", "bass", "melody"), ("arp", "melody"),
               ("arp", "bass", "melody", "shaker"), ("arp", "bass", "melody", "shaker"), ("arp", "bass"),
               ("arp", "bass", "melody"), ("arp", "bass", "melody", "shaker"), ("arp", "bass", "melody", "shaker"),
               ("arp", "melody"), ("arp", "bass")],
    "pad": 0.05, "bass": 0.2, "bass_beats": (0, 2.5), "arp": (PLUCK, 0.06, 0.5, 0.18), "kick": 0.0,
    "shaker": 0.035, "lead": (FLUTE, 0.1, 0.006), "lead_attack": 0.04, "lead_decay": None,
}

# the calm track: A minor at 72 bpm, soft piano in quarters and a slow bell line; 40 bars, 133.3 s
CALM = {
    "bpm": 72, "seed": 3, "scale": scale_notes("A4", minor=True), "low": midi("E5"), "high": midi("E6"),
    "sections": {"A": (four("Am", "F", "C", "G"), False), "B": (four("F", "C", "Dm", "E"), False),
                 "C": (four("Am7", "FM7", "C", "Gsus"), False)},
    "form": ["A", "A", "B", "C", "A", "B", "C", "B", "A", "C"],
    "layers": [("arp",), ("arp", "bass", "melody"), ("arp", "bass", "melody"), ("arp", "melody"),
               ("arp", "bass"), ("arp", "bass", "melody"), ("arp", "bass", "melody"), ("arp", "melody"),
               ("arp", "bass", "melody"), ("arp",)],
    "pad": 0.06, "bass": 0.16, "bass_beats": (0,), "arp": (PIANO, 0.06, 1.0, 0.5), "kick": 0.0, "shaker": 0.0,
    "lead": (BELL, 0.09, 0.002), "lead_decay": 0.9,
}


def music_play():
    return render_piece(PLAY)


def music_home():
    return render_piece(HOME)


def music_calm():
    return render_piece(CALM)


SOUNDS = {
    "PickTile": sfx_pick,
    "WinCombo": sfx_combo,
    "WinLevel": sfx_win,
    "LoseLevel": sfx_lose,
    "NormalButtonClick": sfx_click,
    "SupportButtonClick": sfx_support_click,
    "PurchasedSuccessfully": sfx_purchase,
    "BackgroundMusic": music_play,
    "MusicHome": music_home,
    "MusicCalm": music_calm,
}


MUSIC = ("BackgroundMusic", "MusicHome", "MusicCalm")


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
            # -R: same stream serial every run; the long music at a lower quality keeps the download small
            quality = "3" if name in MUSIC else "5"
            subprocess.run(["sox", "-R", wav, "-C", quality, ogg], check=True)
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
