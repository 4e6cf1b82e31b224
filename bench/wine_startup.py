#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
"""varnel.exe under Wine against the Linux build: first frame, CPU in a game, size.

Run through bench/wine-startup.sh, which provides the X server and the Wine session. Reuses the
screen reader and thread counters of bench/against_floor.py and the dialog driver of
scripts/e2e_screen.py.
  first frame  median of five starts each, from the process's start to the first screen that
               shows the painted field; Wine's server is warm (one start before the timed ones);
  game CPU     time on the CPU of the program's threads over ten seconds of a game with four ants,
               and for Wine also of its wineserver, which carries every message;
  size         of varnel.exe and of the zip beside it.
"""

import glob
import importlib.util
import os
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 5
WINDOW_S = 10.0


def load(name, path):
    module_spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


floor = load("against_floor", os.path.join(HERE, "against_floor.py"))
e2e = floor.load_e2e()


def command(program):
    if program.endswith(".exe"):
        # wine-run hands the program to Wine with exec: the process started here is the program.
        return [os.path.join(HERE, "..", "scripts", "wine-run"), program]
    return [program]


def first_frame(screen, program):
    t0 = time.monotonic()
    process = subprocess.Popen(command(program))
    try:
        while not screen.shows(floor.FIELD_COLOUR, 64, floor.FIELD_HEIGHT_AT_LEAST):
            if process.poll() is not None or time.monotonic() - t0 > 30:
                raise SystemExit(f"wine-startup: {program} painted no field within 30 s")
            time.sleep(0.002)
        return time.monotonic() - t0, process
    except BaseException:
        process.kill()
        process.wait()
        raise


def close(process):
    found = e2e.screen.search("--sync", "--onlyvisible", "--name", "^Ant$")
    if found:
        e2e.screen.xdotool("windowfocus", "--sync", found[0], "key", "Escape")
    try:
        process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        process.wait()


def wineserver_pid():
    prefix = os.environ.get("WINEPREFIX", "")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if not f.read().startswith("wineserver"):
                    continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={prefix}".encode() in f.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    return None


def cpu_percent(pids, seconds):
    """Percent of one core that each process's threads spent over the next `seconds`."""
    def total(times):
        return sum(ns for _, ns in times.values())

    before, t0 = [floor.thread_times(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    after, t1 = [floor.thread_times(pid) for pid in pids], time.monotonic()
    return [100 * (total(a) - total(b)) / 1e9 / (t1 - t0) for a, b in zip(after, before)]


def game_cpu(screen, program):
    """CPU percent of the program (and of wineserver, under Wine) over a game of four ants."""
    _, process = first_frame(screen, program)
    try:
        found = e2e.screen.search("--sync", "--onlyvisible", "--name", "^Ant$")
        dialog = e2e.screen.Dialog(found[0], process, e2e.GAMES["ja"].layout)
        dialog.press_button("start")
        server = wineserver_pid() if program.endswith(".exe") else None
        return cpu_percent([process.pid] + ([server] if server else []), WINDOW_S)
    finally:
        close(process)


def main():
    linux, exe = sys.argv[1], sys.argv[2]
    screen = floor.Screen()
    # Warm-up: Wine's server and both programs' files in the page cache.
    for program in (exe, linux):
        close(first_frame(screen, program)[1])
    frames = {linux: [], exe: []}
    for _ in range(RUNS):
        for program in (linux, exe):
            seconds, process = first_frame(screen, program)
            frames[program].append(seconds)
            close(process)
    linux_cpu = game_cpu(screen, linux)
    wine_cpu = game_cpu(screen, exe)

    zips = glob.glob(os.path.join(os.path.dirname(exe), "varnel-*-windows-x86_64.zip"))
    print(f"first frame, Linux (Qt)      {statistics.median(frames[linux]):7.3f} s  "
          f"(median of {RUNS}: {', '.join(f'{s:.3f}' for s in frames[linux])})")
    print(f"first frame, Wine (Win32)    {statistics.median(frames[exe]):7.3f} s  "
          f"(median of {RUNS}: {', '.join(f'{s:.3f}' for s in frames[exe])})")
    print(f"game CPU, Linux              {linux_cpu[0]:7.2f} %")
    print(f"game CPU, Wine: varnel.exe   {wine_cpu[0]:7.2f} %")
    if len(wine_cpu) > 1:
        print(f"game CPU, Wine: wineserver   {wine_cpu[1]:7.2f} %")
    print(f"varnel.exe                   {os.path.getsize(exe) / 1024:7.0f} KiB")
    for zip_path in zips:
        print(f"the zip                      {os.path.getsize(zip_path) / 1024:7.0f} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
