#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
"""The game against the floor: start-up, CPU and memory of both, side by side in one X server;
and the frames a second of a game.

Run through bench/against_floor.sh, which provides the X server. The programs, from a build
directory:
  game   app/varnel, the program as shipped;
  crowd  bench/crowd/varnel_crowd N, the same game with N ants once a game starts;
  floor  bench/floor/varnel_floor N, the cheapest Qt program with the same dialog and animation;
  frames bench/frame_rate/varnel_frame_rate S, the game's dialog counting its own paints over a
         game's S seconds.
Game and floor take turns, run after run, the order swapped every round so that neither always
runs first. Each figure is the minimum and the median over the runs:
  first frame  from the start of the process to the first screen that shows the painted field
               (a run of 0xFAFAFA pixels), polled with XGetImage of a few rows every 2 ms;
  idle CPU     over a window with the dialog open and no game;
  game CPU     over a window of a four-ant game, from pressing "開始";
  RSS          VmRSS once the process has lived RSS_S seconds, a game running since its game
               window; and the peak, VmHWM, then;
  crowd CPU    game CPU at 4, 100, 1,000 and 10,000 ants: varnel_crowd against the floor;
  frames a second  of a game of four ants (five from its tenth second) over the game window,
               the game's alone: at least FRAME_RATE_GOAL.
CPU is summed over the process's threads from /proc/<pid>/task/*/schedstat (nanoseconds on the
CPU) and given in percent of one core; the threads are also listed one by one.

Settings from the environment: BENCH_RUNS (5; fewer make a quick run whose goals are not
checked), BENCH_WINDOW_S (10, the idle and game windows), BENCH_CROWD_WINDOW_S (5), BENCH_RSS_S
(60).
"""

import ctypes
import ctypes.util
import importlib.util
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("BENCH_RUNS", "5"))
WINDOW_S = float(os.environ.get("BENCH_WINDOW_S", "10"))
CROWD_WINDOW_S = float(os.environ.get("BENCH_CROWD_WINDOW_S", "5"))
RSS_S = float(os.environ.get("BENCH_RSS_S", "60"))
FULL_RUNS = 5
CROWDS = (4, 100, 1000, 10000)
SETTLE_S = 1.0
FIELD_COLOUR = 0xFAFAFA
FIELD_HEIGHT_AT_LEAST = 256  # the field is 377 pixels high

# Figures of the game alone, kept from the first start-up benchmark.
ABSOLUTE_GOALS = {"first_frame_s": 0.5, "idle_cpu": 0.5, "game_cpu": 5.0}
# Frames a second of a game, the median over the runs: 50 is the layer's frame interval, 20 ms.
FRAME_RATE_GOAL = 49.5
# Medians of the game over medians of the floor.
RATIO_GOALS = {"game_cpu": 1.2, "first_frame_s": 1.2, "peak_rss_kib": 1.05, "crowd_cpu_10000": 1.0}


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to the fields read here."""

    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Screen:
    """Reads the root window's pixels straight from the X server: fast enough to time a frame."""

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("against_floor: cannot open the X display")
        self.root = x11.XDefaultRootWindow(self.display)
        self.width = x11.XDisplayWidth(self.display, 0)
        self.height = x11.XDisplayHeight(self.display, 0)

    def shows(self, pixel, count, rows_apart):
        """Whether `count` pixels of 0xRRGGBB `pixel` lie side by side in one of the screen rows
        `rows_apart` apart: a figure taller than that crosses one of them wherever it is. Reading
        a few rows instead of the screen keeps the polling from slowing the program it times."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        # 32 bits a pixel, blue first; servers differ in what they put in the fourth byte.
        bgr = pixel.to_bytes(3, "little")
        runs = [(bgr + bytes([pad])) * count for pad in (0x00, 0xFF)]
        for y in range(rows_apart // 2, self.height, rows_apart):
            image = self.x11.XGetImage(self.display, self.root, 0, y, self.width, 1, all_planes,
                                       z_pixmap)
            try:
                data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line)
            finally:
                self.x11.XDestroyImage(image)
            if any(data.find(run) >= 0 for run in runs):
                return True
        return False


def thread_times(pid):
    """{tid: (name, nanoseconds on the CPU)} of the threads alive now."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue  # the thread ended between the listing and the reading
        times[int(tid)] = (name, ns)
    return times


def cpu_window(pid, seconds):
    """Percent of one core per thread over the next `seconds`. A thread that ends within the
    window is missed; the main thread is "main", threads that kept the process's name "unnamed"."""
    before, t0 = thread_times(pid), time.monotonic()
    time.sleep(seconds)
    after, t1 = thread_times(pid), time.monotonic()
    process_name = after.get(pid, ("", 0))[0]
    per_thread = {}
    for tid, (name, ns) in after.items():
        label = "main" if tid == pid else "unnamed" if name == process_name else name
        spent = ns - before.get(tid, (name, 0))[1]
        per_thread[label] = per_thread.get(label, 0.0) + 100 * spent / 1e9 / (t1 - t0)
    return per_thread


def memory_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise SystemExit(f"against_floor: no {field} for process {pid}")


def load_e2e():
    path = os.path.join(os.path.dirname(__file__), "..", "scripts", "e2e-play.py")
    module_spec = importlib.util.spec_from_file_location("e2e_play", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    module.screen.log = lambda message: None  # the dialog's geometry, every run: too much here
    return module


class Run:
    """One program from its start to its end, with the dialog found on the screen."""

    def __init__(self, e2e, screen, command, env):
        self.e2e = e2e
        self.command = command
        self.t0 = time.monotonic()
        self.process = subprocess.Popen(command, env=env)
        try:
            while not screen.shows(FIELD_COLOUR, 64, FIELD_HEIGHT_AT_LEAST):
                if self.process.poll() is not None or time.monotonic() - self.t0 > 10:
                    raise SystemExit(f"against_floor: {command[0]} showed no field within 10 s")
                time.sleep(0.002)
            self.first_frame_s = time.monotonic() - self.t0
            found = e2e.screen.search("--sync", "--onlyvisible", "--pid", self.process.pid,
                                      "--name", "^Ant$")
            if not found:
                raise SystemExit(f"against_floor: no window of {command[0]}")
            self.dialog = e2e.screen.Dialog(found[0], self.process, e2e.GAMES["ja"].layout)
        except BaseException:
            self.kill()
            raise

    def start_game(self):
        self.dialog.press_button("start")
        self.e2e.screen.poll(f"{self.command[0]} to start a game", 10,
                             lambda: self.dialog.buttons() == self.e2e.RUNNING)

    def end(self):
        """Escape ends the dialog, game or none; the program must then end well."""
        self.dialog.key("Escape")
        try:
            status = self.process.wait(timeout=10)
        finally:
            self.kill()
        if status != 0:
            raise SystemExit(f"against_floor: {self.command[0]} ended with status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def measure_main(e2e, screen, env, command):
    run = Run(e2e, screen, command, env)
    try:
        time.sleep(SETTLE_S)
        idle = cpu_window(run.process.pid, WINDOW_S)
        run.start_game()
        game = cpu_window(run.process.pid, WINDOW_S)
        time.sleep(max(0.0, run.t0 + RSS_S - time.monotonic()))
        rss = memory_kib(run.process.pid, "VmRSS")
        peak = memory_kib(run.process.pid, "VmHWM")
        run.end()
    finally:
        run.kill()
    return {"first_frame_s": run.first_frame_s, "idle_cpu": sum(idle.values()),
            "game_cpu": sum(game.values()), "rss_kib": rss, "peak_rss_kib": peak,
            "idle_threads": idle, "game_threads": game}


def measure_crowd(e2e, screen, env, command):
    run = Run(e2e, screen, command, env)
    try:
        run.start_game()
        time.sleep(SETTLE_S)
        return sum(cpu_window(run.process.pid, CROWD_WINDOW_S).values())
    finally:
        run.kill()


def measure_frame_rate(env, command):
    """The frames a second that varnel_frame_rate printed, and its line on the times between."""
    seconds = max(1, round(WINDOW_S))
    done = subprocess.run(command + [str(seconds)], env=env, capture_output=True, text=True,
                          timeout=seconds + 60)
    match = re.search(r"^frames a second: ([0-9.]+)", done.stdout, re.MULTILINE)
    between = re.search(r"^between frames: (.*)$", done.stdout, re.MULTILINE)
    if done.returncode != 0 or not match or not between:
        raise SystemExit(f"against_floor: {command[0]} ended with status {done.returncode}: "
                         f"{done.stdout}{done.stderr}")
    return float(match.group(1)), between.group(1)


def by_turns(programs, measure):
    """{name: [figures of each run]}, the programs taking turns, the order swapped every round."""
    results = {name: [] for name in programs}
    for round_index in range(RUNS):
        order = list(programs.items())
        if round_index % 2:
            order.reverse()
        for name, command in order:
            results[name].append(measure(command))
    return results


def main():
    build = sys.argv[1]
    game = [os.path.join(build, "app", "varnel")]
    crowd = os.path.join(build, "bench", "crowd", "varnel_crowd")
    floor = os.path.join(build, "bench", "floor", "varnel_floor")
    frame_rate = os.path.join(build, "bench", "frame_rate", "varnel_frame_rate")
    e2e = load_e2e()
    screen = Screen()
    # Qt wants a runtime directory of the user's own, and says so on every start without one.
    runtime = tempfile.TemporaryDirectory(prefix="against_floor.")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime.name)

    print(f"against_floor: {RUNS} runs each; windows {WINDOW_S:g} s, crowds {CROWD_WINDOW_S:g} s, "
          f"RSS at {RSS_S:g} s", flush=True)
    main_runs = by_turns({"game": game, "floor": [floor, "4"]},
                         lambda command: measure_main(e2e, screen, env, command))
    figures = {name: {key: [run[key] for run in runs] for key in runs[0]}
               for name, runs in main_runs.items()}
    for n in CROWDS:
        print(f"against_floor: {n} ants", flush=True)
        crowd_runs = by_turns({"game": [crowd, str(n)], "floor": [floor, str(n)]},
                              lambda command: measure_crowd(e2e, screen, env, command))
        for name, runs in crowd_runs.items():
            figures[name][f"crowd_cpu_{n}"] = runs
    print("against_floor: frames a second", flush=True)
    frame_rates = [measure_frame_rate(env, [frame_rate]) for _ in range(RUNS)]
    return report(figures, frame_rates)


def report(figures, frame_rates):
    # key, title, unit in the figures' own, decimals
    rows = [("first_frame_s", "first frame (s)", 1, 3),
            ("idle_cpu", "idle CPU (% of a core)", 1, 3),
            ("game_cpu", "game CPU, 4 ants (%)", 1, 2),
            ("peak_rss_kib", "peak RSS (MiB)", 1024, 1),
            ("rss_kib", f"RSS at {RSS_S:g} s (MiB)", 1024, 1)]
    rows += [(f"crowd_cpu_{n}", f"CPU at {n} ants (%)", 1, 2) for n in CROWDS]
    median = {name: {key: statistics.median(values) for key, values in each.items()
                     if not key.endswith("_threads")} for name, each in figures.items()}

    print(f"\n{'':26}{'game min':>10}{'median':>10}{'floor min':>11}{'median':>10}"
          f"{'ratio':>8}  goal")
    missed = []
    for key, title, scale, digits in rows:
        g, f = figures["game"][key], figures["floor"][key]
        ratio = median["game"][key] / median["floor"][key] if median["floor"][key] > 0 else None
        goal = RATIO_GOALS.get(key)
        verdict = ""
        if goal is not None:
            met = ratio is not None and ratio <= goal
            verdict = f"<= {goal:.2f} {'ok' if met else 'MISSED'}"
            if not met:
                missed.append(f"{title} ratio")
        ratio_text = f"{ratio:8.3f}" if ratio is not None else f"{'-':>8}"
        print(f"{title:26}{min(g) / scale:10.{digits}f}{median['game'][key] / scale:10.{digits}f}"
              f"{min(f) / scale:11.{digits}f}{median['floor'][key] / scale:10.{digits}f}"
              f"{ratio_text}  {verdict}")

    print("\nthe game alone (median)")
    for key, goal in ABSOLUTE_GOALS.items():
        value = median["game"][key]
        met = value < goal
        print(f"  {key:16}{value:8.3f}   goal < {goal}  {'ok' if met else 'MISSED'}")
        if not met:
            missed.append(f"{key} of the game")
    rates = [rate for rate, _ in frame_rates]
    rate_met = statistics.median(rates) >= FRAME_RATE_GOAL
    print(f"  {'frames a second':16}{statistics.median(rates):8.1f}   goal >= {FRAME_RATE_GOAL}  "
          f"{'ok' if rate_met else 'MISSED'}")
    if not rate_met:
        missed.append("frames a second of the game")
    for rate, between in frame_rates:
        print(f"    a run: {rate:.1f} frames a second; between frames: {between}")

    for window in ("idle", "game"):
        print(f"\n{window} CPU per thread, median over the runs (% of a core)")
        for name in ("game", "floor"):
            runs = figures[name][f"{window}_threads"]
            labels = sorted({label for run in runs for label in run})
            shares = [(label, statistics.median(run.get(label, 0.0) for run in runs))
                      for label in labels]
            shares.sort(key=lambda share: -share[1])
            print(f"  {name:6}" + ", ".join(f"{label} {share:.2f}" for label, share in shares))

    if RUNS < FULL_RUNS:
        print(f"\nagainst_floor: a quick run ({RUNS} < {FULL_RUNS} runs): goals not checked")
        return 0
    if missed:
        print(f"\nagainst_floor: goals missed: {'; '.join(missed)}")
        return 1
    print("\nagainst_floor: every goal met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
