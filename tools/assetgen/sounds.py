"""Synthesized sounds (22.05 kHz mono 16-bit WAV): each sound's recipe follows its name (swings,
hits, shots, magic, coins, clicks, the meteor fall, the base break); music names get a short
pleasant loop. Levels stay well below full scale so the default volumes are not harsh."""
import math
import os
import random
import struct
import wave
import zlib

RATE = 22050


def _env(i, n, attack, release_pow=2.0):
    t = i / n
    a = min(1.0, i / max(1, attack * RATE))
    return a * (1.0 - t) ** release_pow


def _noise(rnd):
    return rnd.uniform(-1.0, 1.0)


def synth(name, music=False):
    seed = zlib.crc32(name.encode())
    rnd = random.Random(seed)
    lname = name.lower()
    if music:
        return music_loop(name, rnd)
    out = []
    pitch = 0.85 + (seed % 31) / 100.0

    def tone(dur, f0, f1, kind="sine", noise=0.0, attack=0.004, amp=0.45, rel=2.0, lp=0.0):
        n = int(dur * RATE)
        ph = 0.0
        prev = 0.0
        buf = []
        for i in range(n):
            k = i / n
            f = (f0 + (f1 - f0) * k) * pitch
            ph += 2 * math.pi * f / RATE
            if kind == "sine":
                v = math.sin(ph)
            elif kind == "square":
                v = 0.6 if math.sin(ph) >= 0 else -0.6
            elif kind == "saw":
                v = ((ph / math.pi) % 2.0) - 1.0
            else:
                v = 0.0
            if noise:
                nv = _noise(rnd)
                if lp:
                    prev = prev + lp * (nv - prev)
                    nv = prev * 2.0
                v = v * (1 - noise) + nv * noise
            buf.append(v * amp * _env(i, n, attack, rel))
        return buf

    def mixin(a, b, at=0):
        at = int(at * RATE)
        need = at + len(b)
        if len(a) < need:
            a.extend([0.0] * (need - len(a)))
        for i, v in enumerate(b):
            a[at + i] += v
        return a

    if "coin" in lname or "reward" in lname:
        out = tone(0.08, 1320, 1320, "square", amp=0.18, rel=1.5)
        mixin(out, tone(0.22, 1760, 1760, "square", amp=0.16, rel=2.0), 0.07)
    elif lname.startswith("ui_") or lname == "tap":
        out = tone(0.06, 900 if "forward" in lname or lname == "tap" else 600, 700, "sine", amp=0.35, rel=3.0)
    elif lname.startswith("battle"):
        out = []
        for k, f in enumerate((392, 523, 659, 784)):
            mixin(out, tone(0.3, f, f, "square", amp=0.1, rel=1.8), k * 0.12)
    elif "freeze" in lname or "ice" in lname:
        out = tone(0.35, 2400, 1800, "sine", amp=0.18, rel=1.5)
        mixin(out, tone(0.3, 3100, 2600, "sine", amp=0.12, rel=2.0), 0.05)
    elif "laser" in lname or "energy" in lname or "ray" in lname:
        out = tone(0.25, 1800, 300, "square", amp=0.16, rel=1.5)
    elif "gun" in lname or "bullet" in lname or "blowgun" in lname:
        out = tone(0.18, 160, 60, "sine", noise=0.7, amp=0.5, rel=3.0, lp=0.35)
    elif "boom" in lname or "explode" in lname or "basedie" in lname or "meteor1" in lname:
        dur = 0.9 if "basedie" in lname else 0.6
        out = tone(dur, 90, 35, "sine", noise=0.65, amp=0.55, rel=2.5, lp=0.08)
        if "basedie" in lname:
            for k in range(4):
                mixin(out, tone(0.12, 300 + k * 70, 120, "sine", noise=0.8, amp=0.22, rel=2.0, lp=0.3), 0.15 + k * 0.12)
    elif "meteor" in lname:
        out = tone(0.7, 900, 120, "sine", noise=0.6, amp=0.3, attack=0.2, rel=0.8, lp=0.05)
    elif "slash" in lname or "blade" in lname or "stab" in lname or "lash" in lname or "swing" in lname or "knight" in lname:
        out = tone(0.2, 0, 0, "none", noise=1.0, amp=0.35, attack=0.04, rel=2.0, lp=0.45)
        mixin(out, tone(0.08, 700, 400, "sine", amp=0.12), 0.05)
    elif "bow" in lname or "arrow" in lname or "crossbow" in lname:
        out = tone(0.14, 420, 300, "saw", amp=0.18, rel=3.0)
        mixin(out, tone(0.12, 0, 0, "none", noise=1.0, amp=0.15, lp=0.5), 0.02)
    elif "throw" in lname:
        out = tone(0.22, 0, 0, "none", noise=1.0, amp=0.3, attack=0.06, rel=1.5, lp=0.2)
    elif "punch" in lname or "hit" in lname or "bite" in lname or "fan" in lname:
        out = tone(0.14, 140, 60, "sine", noise=0.45, amp=0.55, rel=3.0, lp=0.25)
    elif "fire" in lname or "fireball" in lname:
        out = tone(0.4, 200, 80, "sine", noise=0.85, amp=0.35, attack=0.03, rel=1.6, lp=0.12)
    elif "lightning" in lname or "electric" in lname:
        out = tone(0.3, 120, 60, "square", noise=0.6, amp=0.3, rel=2.0, lp=0.6)
    elif "machine" in lname:
        out = tone(0.3, 80, 70, "square", noise=0.3, amp=0.25, rel=1.2)
    elif lname.startswith("z99") or "spider" in lname or "slime" in lname or "poison" in lname or "bat" in lname:
        out = tone(0.35, 180, 110, "saw", noise=0.3, amp=0.22, attack=0.05, rel=1.5, lp=0.3)
    elif "wave" in lname or "push" in lname or "eva" in lname:
        out = tone(0.4, 300, 90, "sine", noise=0.4, amp=0.35, attack=0.03, rel=1.5, lp=0.1)
    elif lname in ("evolution", "lvup", "summon", "summon_new", "buff", "morale", "recover", "decoy"):
        notes = [523, 659, 784, 1047] if lname != "decoy" else [392, 523]
        out = []
        for k, f in enumerate(notes):
            mixin(out, tone(0.25, f, f, "sine", amp=0.22, rel=2.0), k * 0.08)
    else:  # magic and anything else: a shimmering sweep
        out = tone(0.35, 600, 1200, "sine", amp=0.22, attack=0.02, rel=1.5)
        mixin(out, tone(0.3, 900, 1800, "sine", amp=0.1, rel=2.0), 0.04)
    return out


def music_loop(name, rnd):
    """An eight-bar loop in a major key: soft bass, chords and a simple melody; it ends where it starts."""
    bpm = 104 if "1" in name else 96
    beat = 60.0 / bpm
    bars = 8
    n = int(bars * 4 * beat * RATE)
    buf = [0.0] * n
    root = 196.0 if "2" in name else 220.0
    prog = [0, 5, 3, 4, 0, 5, 3, 4]           # I vi IV V (as scale degrees)
    scale = [0, 2, 4, 5, 7, 9, 11, 12, 14]

    def note(deg, octv=0):
        return root * 2 ** ((scale[deg % 7] + 12 * (deg // 7) + 12 * octv) / 12.0)

    def add(t0, dur, f, amp, kind="sine"):
        i0, i1 = int(t0 * RATE), min(n, int((t0 + dur) * RATE))
        for i in range(i0, i1):
            k = (i - i0) / max(1, i1 - i0)
            env = min(1.0, (i - i0) / (0.01 * RATE)) * (1 - k) ** 1.5
            ph = 2 * math.pi * f * (i - i0) / RATE
            v = math.sin(ph) if kind == "sine" else (math.sin(ph) + 0.3 * math.sin(2 * ph) + 0.15 * math.sin(3 * ph))
            buf[i] += v * amp * env

    melody_rnd = random.Random(zlib.crc32(name.encode()))
    for bar in range(bars):
        chord = prog[bar]
        t0 = bar * 4 * beat
        add(t0, 4 * beat * 0.95, note(chord, -1), 0.16)
        for b in range(4):
            for k in (0, 2, 4):
                add(t0 + b * beat, beat * 0.9, note(chord + k), 0.035, "warm")
        for b in range(8):
            if melody_rnd.random() < 0.75:
                deg = chord + melody_rnd.choice((0, 2, 4, 7))
                add(t0 + b * beat / 2, beat * 0.45, note(deg, 1), 0.07, "warm")
    return buf


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    gain = min(1.0, 0.7 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * gain)) * 32767)) for v in samples)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = "%s.%d.tmp" % (path, os.getpid())
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def build_sound(path):
    name = os.path.splitext(os.path.basename(path))[0]
    music = "/Music/" in path.replace(os.sep, "/")
    write_wav(path, synth(name, music))
