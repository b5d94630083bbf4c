#!/usr/bin/env python3
"""Windowed speed of the real game under Xvfb: frames per second, CPU cores and peak resident
memory over a stretch of a new profile's first battle (troops pressed every quarter second, so one
is sent whenever food allows). The default stretch starts 33 s into the battle, when the first
troops meet the enemy's first send; before that the lane is empty.

The stretch is timed inside one run: the game logs each scripted press as the frame that makes it
starts, so the arrival times of the first and the last press of the stretch on its standard error
(and the process's CPU time read from /proc at those moments) leave start-up, the preload wait and
shutdown out. Peak memory is the whole run's (VmHWM, from the kernel's rusage).

    python3 bench/window_speed.py --exe build/release/bin/quillo
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

PRESS_EVERY = 15
FIRST_PRESS = 270


def steps(until):
    out = [{"frame": 250, "press": "UIBattlePrepareForm/battle_btn"}]
    for f in range(FIRST_PRESS, until, PRESS_EVERY):
        out.append({"frame": f, "press": "UIBattlingForm/level_%d_btn" % (1 + f // PRESS_EVERY % 3)})
    return out


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run(exe, first, last, env, extra):
    """Wall seconds, CPU seconds and frames between the presses of frames `first` and `last`."""
    data = tempfile.mkdtemp(prefix="quillo-window-speed-")
    try:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"Agreement": True}, f)
        with open(os.path.join(data, "input.json"), "w") as f:
            json.dump(steps(last + 1), f)
        cmd = [exe, "--seed", "1", "--frames", str(last + 5), "--data-dir", data,
               "--input", os.path.join(data, "input.json")] + extra
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        presses = 0
        marks = []
        tail = []
        for raw in proc.stderr:
            line = raw.decode(errors="replace")
            tail = (tail + [line])[-40:]
            # A press logs a line whether or not the button was ready for it.
            if "input: " not in line or "UIBattlingForm/level_" not in line:
                continue
            frame = FIRST_PRESS + presses * PRESS_EVERY
            presses += 1
            if frame in (first, last):
                marks.append((time.monotonic(), cpu_seconds(proc.pid)))
        _, status, usage = os.wait4(proc.pid, 0)
        proc.stderr.close()
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            sys.exit("quillo exited with %d:\n%s" % (code, "".join(tail)))
        if len(marks) != 2:
            sys.exit("the battle's presses were not all logged (%d seen)" % presses)
        return marks[1][0] - marks[0][0], marks[1][1] - marks[0][1], usage.ru_maxrss / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default="build/release/bin/quillo")
    ap.add_argument("--screen", default="1080x1920", help="Xvfb screen size (the window fits inside it)")
    ap.add_argument("--frames", type=int, default=600, help="frames measured")
    ap.add_argument("--from-frame", type=int, default=2205, help="first frame measured (units fight by then)")
    ap.add_argument("--display", default=":97", help="display number for the Xvfb this script starts")
    ap.add_argument("--repeat", type=int, default=1, help="runs; the fastest counts")
    ap.add_argument("extra", nargs="*", help="more arguments for quillo (after --)")
    a = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (Debian: xvfb)")
    # The stretch runs from press to press, so both ends fall on the press schedule.
    first = FIRST_PRESS + max(0, -(-(a.from_frame - FIRST_PRESS) // PRESS_EVERY)) * PRESS_EVERY
    last = first + max(1, a.frames // PRESS_EVERY) * PRESS_EVERY
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", a.screen + "x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=a.display, SDL_AUDIODRIVER="dummy")
        wall, cpu, peak = min((run(a.exe, first, last, env, a.extra) for _ in range(a.repeat)),
                              key=lambda r: r[0])
    finally:
        xvfb.terminate()
        xvfb.wait()
    frames = last - first
    print("screen %s, frames %d..%d" % (a.screen, first, last))
    print("frames per second  %.1f" % (frames / wall if wall > 0 else float("inf")))
    print("ms per frame       %.2f" % (wall * 1000.0 / frames))
    print("CPU cores used     %.2f" % (cpu / wall if wall > 0 else 0.0))
    print("CPU ms per frame   %.2f" % (cpu * 1000.0 / frames))
    print("peak resident MB   %.1f" % peak)


if __name__ == "__main__":
    main()
