#!/usr/bin/env python3
"""Synthesises the game's four sound effects into files/ as 16-bit mono PCM
WAVE files at 22050 Hz. Developer-time only: the build uses the committed
files and never runs this.
    tools/make_sounds.py            write files/se_*.wav
    tools/make_sounds.py DIR        write them into DIR instead
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.5  # -6 dBFS: loud enough to hear, room left for the device's mixer
TAU = 2.0 * math.pi

# One seed for every sound, so a rerun rewrites byte-identical files.
rng = random.Random(7011)


def frames(seconds):
    return int(round(seconds * RATE))


def envelope(t, attack, decay):
    """Fast linear attack, exponential tail."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples)
    return [s * peak / top for s in samples]


def fade(samples, fade_in, fade_out):
    """Raised-cosine edges: the file starts and ends at exactly zero, so the
    device never hears a step."""
    out = list(samples)
    n_in, n_out = frames(fade_in), frames(fade_out)
    for i in range(n_in):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


class Bandpass:
    """State-variable filter run twice per sample: the plain one turns unstable
    well below the upper sweep of the jet."""

    def __init__(self, q):
        self.damp = 1.0 / q
        self.low = 0.0
        self.band = 0.0

    def step(self, x, centre):
        f = 2.0 * math.sin(math.pi * centre / (2 * RATE))
        for _ in range(2):
            high = x - self.low - self.damp * self.band
            self.band += f * high
            self.low += f * self.band
        return self.band


def pan():
    """Catching a loaf: a bright upward 'boing' with a tiny pop on the front."""
    n = frames(0.15)
    out = []
    phase = 0.0
    prev_noise = 0.0
    for i in range(n):
        t = i / RATE
        # The pitch springs up and wobbles as it settles: the boing.
        wobble = 1.0 + 0.04 * math.sin(TAU * 28 * t) * math.exp(-t / 0.05)
        freq = (620 + 640 * (1 - math.exp(-t / 0.012))) * wobble
        phase += TAU * freq / RATE
        tone = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
        tone *= envelope(t, 0.002, 0.045)
        noise = rng.uniform(-1, 1)
        pop = (noise - prev_noise) * 0.5 * math.exp(-t / 0.003)  # differenced: only the hiss
        prev_noise = noise
        out.append(tone + pop)
    return normalise(fade(out, 0.001, 0.015))


def seven():
    """Catching the bonus: C6-E6-G6 climbing to a ringing C7 over G6."""
    notes = [  # start, frequency, decay, level
        (0.000, 1046.50, 0.10, 0.8),
        (0.075, 1318.51, 0.10, 0.8),
        (0.150, 1567.98, 0.11, 0.8),
        (0.225, 2093.00, 0.20, 1.0),
        (0.225, 1567.98, 0.18, 0.45),
    ]
    n = frames(0.6)
    out = [0.0] * n
    for start, freq, decay, level in notes:
        for i in range(frames(start), n):
            t = (i - frames(start)) / RATE
            vibrato = 1.0 + 0.004 * math.sin(TAU * 6 * t) * min(1.0, t / 0.1)
            p = TAU * freq * vibrato * t
            # Bell-like: the overtones die first, the note mellows as it rings.
            bell = (math.sin(p)
                    + 0.45 * math.sin(2 * p) * math.exp(-t / 0.04)
                    + 0.2 * math.sin(3 * p) * math.exp(-t / 0.025))
            out[i] += level * bell * envelope(t, 0.003, decay)
    return normalise(fade(out, 0.001, 0.04))


def click():
    """A UI click: a short high tick with a little body under it."""
    n = frames(0.06)
    out = []
    prev_noise = 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        tick = (noise - prev_noise) * 0.4 * math.exp(-t / 0.002)
        prev_noise = noise
        tone = (math.sin(TAU * 1900 * t) * math.exp(-t / 0.006)
                + 0.6 * math.sin(TAU * 650 * t) * math.exp(-t / 0.012))
        out.append(tick + tone)
    return normalise(fade(out, 0.0005, 0.01))


def jet():
    """The robot's jet leaving: band-passed noise sweeping up as it fires and
    falling away as it flies off, over a low rumble and a faint whine."""
    n = frames(1.2)
    hiss = Bandpass(q=3.0)
    rumble = Bandpass(q=0.8)
    out = []
    whine_phase = 0.0
    for i in range(n):
        t = i / RATE
        # Log-frequency sweep 300 Hz -> 3000 Hz at 0.55 s, then down to 800 Hz.
        if t < 0.55:
            x = t / 0.55
            centre = 300 * 10 ** (x * (2 - x))  # fast rise, easing into the top
        else:
            x = (t - 0.55) / 0.65
            centre = 3000 * (800 / 3000) ** (x * x)
        swell = min(1.0, t / 0.25) ** 2
        away = 0.5 + 0.5 * math.cos(math.pi * max(0.0, t - 0.6) / 0.6)
        noise = rng.uniform(-1, 1)
        whine_phase += TAU * centre * 1.5 / RATE
        s = (hiss.step(noise, centre)
             + 0.5 * rumble.step(noise, 120) * math.exp(-t / 0.5)
             + 0.04 * math.sin(whine_phase))
        out.append(s * swell * away)
    return normalise(fade(out, 0.005, 0.05))


def write(path, samples):
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767)))))
                    for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "files"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, make in (("se_pan", pan), ("se_seven", seven), ("se_click", click), ("se_jet", jet)):
        samples = make()
        path = out_dir / f"{name}.wav"
        write(path, samples)
        peak = max(abs(s) for s in samples)
        print(f"{path}: {len(samples) / RATE:.3f} s, peak {20 * math.log10(peak):.1f} dBFS, "
              f"{path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
