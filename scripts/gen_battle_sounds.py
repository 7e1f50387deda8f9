#!/usr/bin/env python3
"""Writes the battle's placeholder sounds and music under assets/Audio/.

Short 8 kHz, 8-bit mono PCM clips: the hit and attack sounds the display plays once per batch,
one sound per product kind (named as the products' "Audio" in TarvaneBattleProduct) and a quiet
looping music bed "BattleScene". Deterministic output; run it again after changing the numbers.
"""
import json
import math
import pathlib
import random
import struct

RATE = 8000
ROOT = pathlib.Path(__file__).resolve().parent.parent


def wav(values):
    data = bytes(max(0, min(255, int(round(128 + 110 * v)))) for v in values)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(seconds, start_hz, end_hz, decay, noise=0.0, seed=1):
    rng = random.Random(seed)
    phase = 0.0
    out = []
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * (i / max(1, n - 1))
        phase += 2 * math.pi * hz / RATE
        v = (1 - noise) * math.sin(phase) + noise * rng.uniform(-1, 1)
        out.append(v * math.exp(-decay * t) * 0.8)
    return out


def music():
    # A slow two-chord drone, quiet so that the battle sounds stay on top; loops seamlessly at 4 s.
    out = []
    for i in range(RATE * 4):
        t = i / RATE
        chord = (110.0, 164.8, 220.0) if t < 2 else (98.0, 146.8, 196.0)
        v = sum(math.sin(2 * math.pi * f * t) for f in chord) / 3
        out.append(v * 0.25)
    return out


def main():
    sound = ROOT / "assets" / "Audio" / "Sound"
    clips = {
        "Battle_Hit": tone(0.12, 300, 120, 25, noise=0.6, seed=2),
        "Battle_Attack": tone(0.08, 900, 600, 40, noise=0.2, seed=3),
    }
    products = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneBattleProduct.json").read_text())
    for index, name in enumerate(sorted({row["Audio"] for row in products.values() if row.get("Audio")})):
        clips[name] = tone(0.1, 500 + 120 * index, 300 + 60 * index, 30, noise=0.3, seed=10 + index)
    for name, values in clips.items():
        (sound / f"{name}.wav").write_bytes(wav(values))
    music_dir = ROOT / "assets" / "Audio" / "Music"
    music_dir.mkdir(parents=True, exist_ok=True)
    (music_dir / "BattleScene.wav").write_bytes(wav(music()))
    print(f"wrote {len(clips)} sounds and the battle music")


if __name__ == "__main__":
    main()
