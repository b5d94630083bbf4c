#!/usr/bin/env python3
"""Windowed speed of the real game under Xvfb: frames per second, CPU cores and peak resident
memory over a stretch of a busy battle (troops of every kind sent whenever food allows).

The game runs twice from a fresh data directory, once to the start of the stretch and once to its
end; the difference of the two runs' wall and CPU time is the stretch's own, so start-up and the
preload wait are left out. Peak memory is the longer run's (VmHWM, from the kernel's rusage).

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


def steps(until):
    out = [{"frame": 250, "press": "UIBattlePrepareForm/battle_btn"}]
    for f in range(270, until, 15):
        out.append({"frame": f, "press": "UIBattlingForm/level_%d_btn" % (1 + f // 15 % 3)})
    return out


def run(exe, frames, env, extra):
    data = tempfile.mkdtemp(prefix="quillo-window-speed-")
    try:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"Agreement": True}, f)
        with open(os.path.join(data, "input.json"), "w") as f:
            json.dump(steps(frames), f)
        cmd = [exe, "--seed", "1", "--frames", str(frames), "--data-dir", data,
               "--input", os.path.join(data, "input.json")] + extra
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            sys.exit("quillo exited with %d:\n%s" % (code, err[-3000:]))
        return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default="build/release/bin/quillo")
    ap.add_argument("--screen", default="1080x1920", help="Xvfb screen size (the window fits inside it)")
    ap.add_argument("--frames", type=int, default=600, help="frames measured")
    ap.add_argument("--from-frame", type=int, default=400, help="first frame measured (the battle runs by then)")
    ap.add_argument("--display", default=":97", help="display number for the Xvfb this script starts")
    ap.add_argument("--repeat", type=int, default=1, help="runs of each length; the fastest counts")
    ap.add_argument("extra", nargs="*", help="more arguments for quillo (after --)")
    a = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (Debian: xvfb)")
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", a.screen + "x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=a.display, SDL_AUDIODRIVER="dummy")
        shorter = min((run(a.exe, a.from_frame, env, a.extra) for _ in range(a.repeat)), key=lambda r: r[0])
        longer = min((run(a.exe, a.from_frame + a.frames, env, a.extra) for _ in range(a.repeat)),
                     key=lambda r: r[0])
    finally:
        xvfb.terminate()
        xvfb.wait()
    wall = longer[0] - shorter[0]
    cpu = longer[1] - shorter[1]
    print("screen %s, frames %d..%d" % (a.screen, a.from_frame, a.from_frame + a.frames))
    print("frames per second  %.1f" % (a.frames / wall if wall > 0 else float("inf")))
    print("ms per frame       %.2f" % (wall * 1000.0 / a.frames))
    print("CPU cores used     %.2f" % (cpu / wall if wall > 0 else 0.0))
    print("CPU ms per frame   %.2f" % (cpu * 1000.0 / a.frames))
    print("peak resident MB   %.1f" % longer[2])


if __name__ == "__main__":
    main()
