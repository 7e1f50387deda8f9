#!/usr/bin/env python3
"""Writes the interface click sound, assets/Audio/Sound/Common_ButtonClick.wav.

A 50 ms, 8 kHz, 8-bit mono PCM click (a decaying 1.2 kHz tone), about 450 bytes. Run it again
after changing the numbers below; the output is deterministic.
"""
import math
import pathlib
import struct
import sys

SAMPLE_RATE = 8000
SECONDS = 0.05
FREQUENCY = 1200.0
DECAY = 60.0  # per second


def samples():
    count = int(SAMPLE_RATE * SECONDS)
    for i in range(count):
        t = i / SAMPLE_RATE
        value = math.sin(2.0 * math.pi * FREQUENCY * t) * math.exp(-DECAY * t)
        yield max(0, min(255, int(round(128 + 100 * value))))


def wav_bytes():
    data = bytes(samples())
    fmt = struct.pack("<HHIIHH", 1, 1, SAMPLE_RATE, SAMPLE_RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets/Audio/Sound/Common_ButtonClick.wav"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(wav_bytes())
    print(f"wrote {out} ({out.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
