#!/usr/bin/env python3
"""Writes every sound and music clip the game plays under assets/Audio/.

Synthesised placeholders: 22050 Hz, 16-bit mono PCM (the mixer runs at twice that rate). Every clip
is normalised to one loudness (RMS) per group, peaks held below full scale, and faded in and out so
that nothing clicks. The music beds are built from tones that complete whole cycles in the loop's
length, so the last sample runs into the first one without a seam. Deterministic output.

Clips: the interface click, the chest sounds, the battle's hit, attack and product sounds (one per
"Audio" name in TarvaneBattleProduct), the result stings and the two scene musics.
"""
import io
import json
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parent.parent
SOUND_RMS = 0.16  # about -16 dBFS: clear over the music, never harsh
MUSIC_RMS = 0.06  # about -24 dBFS: a bed under the sounds
PEAK = 0.89  # -1 dBFS
EDGE_SECONDS = 0.004


def envelope(t, length, attack, decay):
    """A short attack, then an exponential decay; ends at zero."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    tail = min(1.0, (length - t) / EDGE_SECONDS) if length - t < EDGE_SECONDS else 1.0
    return rise * math.exp(-decay * t) * max(0.0, tail)


def voice(seconds, notes, attack=0.005, decay=8.0, noise=0.0, seed=1, harmonics=(1.0, 0.3, 0.1)):
    """notes: (start seconds, length seconds, start Hz, end Hz) played on a soft additive voice."""
    rng = random.Random(seed)
    out = [0.0] * int(RATE * seconds)
    for start, length, hz_from, hz_to in notes:
        first = int(start * RATE)
        count = min(int(length * RATE), len(out) - first)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            hz = hz_from + (hz_to - hz_from) * (i / max(1, count - 1))
            phase += 2 * math.pi * hz / RATE
            tone = sum(weight * math.sin(phase * (k + 1)) for k, weight in enumerate(harmonics))
            value = (1 - noise) * tone + noise * rng.uniform(-1, 1)
            out[first + i] += value * envelope(t, length, attack, decay)
    return out


def loop_bed(seconds, chords, pulse_hz=0.0):
    """A drone that loops seamlessly: every tone is rounded to a whole number of cycles per loop and
    the chord crossfade is a raised cosine over the loop, so the end meets the start."""
    count = int(RATE * seconds)
    step = 1.0 / seconds

    def whole(hz):
        return round(hz / step) * step

    rounded = [[whole(hz) for hz in chord] for chord in chords]
    pulse = whole(pulse_hz) if pulse_hz else 0.0
    out = []
    for i in range(count):
        t = i / RATE
        value = 0.0
        for index, chord in enumerate(rounded):
            # Each chord swells once per loop, offset evenly around it.
            weight = 0.5 - 0.5 * math.cos(2 * math.pi * (t / seconds - index / len(rounded)))
            value += weight * sum(math.sin(2 * math.pi * hz * t) for hz in chord) / len(chord)
        if pulse:
            value *= 0.75 + 0.25 * math.sin(2 * math.pi * pulse * t)
        out.append(value)
    return out


def normalise(values, rms, fade=True):
    mean_square = sum(v * v for v in values) / max(1, len(values))
    gain = rms / math.sqrt(mean_square) if mean_square > 0 else 0.0
    peak = max((abs(v) for v in values), default=0.0)
    if peak * gain > PEAK:
        gain = PEAK / peak
    out = [v * gain for v in values]
    if fade:
        edge = int(EDGE_SECONDS * RATE)
        for i in range(min(edge, len(out))):
            out[i] *= i / edge
            out[-1 - i] *= i / edge
    return out


def wav_bytes(values):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in values)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return buffer.getvalue()


# Notes of the stings (Hz): a major triad for the good news, a falling minor line for the bad.
C5, E5, G5, C6 = 523.25, 659.25, 783.99, 1046.5
A4, F4, D4 = 440.0, 349.23, 293.66


def sounds():
    clips = {
        "Common_ButtonClick": voice(0.06, [(0, 0.06, 1400, 1100)], attack=0.001, decay=70, harmonics=(1.0, 0.2)),
        "Battle_Hit": voice(0.14, [(0, 0.14, 320, 110)], attack=0.002, decay=28, noise=0.55, seed=2),
        "Battle_Attack": voice(0.1, [(0, 0.1, 900, 560)], attack=0.002, decay=40, noise=0.2, seed=3),
        "OpenTreasure_Drop": voice(0.3, [(0, 0.3, 180, 70)], attack=0.002, decay=14, noise=0.35, seed=4),
        "OpenTreasure_Open": voice(
            0.6, [(0, 0.6, C5, C5), (0.08, 0.52, E5, E5), (0.16, 0.44, G5, G5), (0.24, 0.36, C6, C6)], decay=5
        ),
        "OpenTreasure_Increase": voice(0.18, [(0, 0.18, 880, 1320)], attack=0.003, decay=16),
        "Battle_PVP_Start": voice(0.8, [(0, 0.25, G5 / 2, G5 / 2), (0.25, 0.55, C5, C5)], decay=4),
        "Battle_PVE_Settle": voice(1.0, [(0, 0.35, E5, E5), (0.3, 0.7, G5, G5)], decay=3.5),
        "Battle_PVP_Win": voice(
            1.4, [(0, 0.3, C5, C5), (0.2, 0.3, E5, E5), (0.4, 0.3, G5, G5), (0.6, 0.8, C6, C6)], decay=2.5
        ),
        "Battle_PVP_Lose": voice(1.4, [(0, 0.4, A4, A4), (0.35, 0.4, F4, F4), (0.7, 0.7, D4, D4)], decay=2.5),
    }
    products = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneBattleProduct.json").read_text())
    for index, name in enumerate(sorted({row["Audio"] for row in products.values() if row.get("Audio")})):
        high = 500 + 120 * index
        clips[name] = voice(0.12, [(0, 0.12, high, high * 0.6)], attack=0.002, decay=30, noise=0.3, seed=10 + index)
    return {name: normalise(values, SOUND_RMS) for name, values in clips.items()}


def music():
    return {
        # Battle: a low, slowly pulsing A-minor / G bed.
        "BattleScene": normalise(
            loop_bed(8.0, [(110.0, 164.81, 220.0), (98.0, 146.83, 196.0)], pulse_hz=1.0), MUSIC_RMS, fade=False
        ),
        # Lobby: a brighter C / F / G bed.
        "MainScene": normalise(
            loop_bed(12.0, [(130.81, 196.0, 261.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66)]),
            MUSIC_RMS,
            fade=False,
        ),
    }


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets" / "Audio"
    for folder, clips in (("Sound", sounds()), ("Music", music())):
        (root / folder).mkdir(parents=True, exist_ok=True)
        for name, values in clips.items():
            (root / folder / f"{name}.wav").write_bytes(wav_bytes(values))


if __name__ == "__main__":
    main()
