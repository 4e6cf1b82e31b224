#!/usr/bin/env python3
"""Start-up time, CPU use and peak memory of varnel in a real X server.

Run through bench/startup.sh, which provides the X server. Measures:
  first frame  from the process's start to the first screen that shows the painted field
               (a run of 0xFAFAFA pixels), polled with XGetImage every few milliseconds;
  idle CPU     user + system time over ten seconds with the dialog open and no game;
  game CPU     the same over ten seconds of a game with four ants (the fifth comes after 10 s);
  peak memory  VmHWM at the end.
Goals: first frame within 0.5 s, idle below 0.5 % of one core, a game below 5 %.
"""

import ctypes
import ctypes.util
import importlib.util
import os
import signal
import subprocess
import sys
import time

GOALS = {"first_frame_s": 0.5, "idle_cpu_percent": 0.5, "game_cpu_percent": 5.0}
WINDOW_S = 10.0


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
            raise SystemExit("startup: cannot open the X display")
        self.root = x11.XDefaultRootWindow(self.display)
        self.width = x11.XDisplayWidth(self.display, 0)
        self.height = x11.XDisplayHeight(self.display, 0)

    def shows(self, pixel, count):
        """Whether `count` pixels of 0xRRGGBB `pixel` lie side by side somewhere on the screen."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, self.root, 0, 0, self.width, self.height,
                                   all_planes, z_pixmap)
        try:
            head = image.contents
            data = ctypes.string_at(head.data, head.bytes_per_line * head.height)
            # 32 bits a pixel, blue first; servers differ in what they put in the fourth byte.
            bgr = pixel.to_bytes(3, "little")
            return any(data.find((bgr + bytes([pad])) * count) >= 0 for pad in (0x00, 0xFF))
        finally:
            self.x11.XDestroyImage(image)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields; fields[0] here is the 3rd.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_percent(pid, seconds):
    before, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - before) / (time.monotonic() - t0)


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def load_e2e():
    path = os.path.join(os.path.dirname(__file__), "..", "scripts", "e2e-play.py")
    module_spec = importlib.util.spec_from_file_location("e2e_play", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def main():
    program = sys.argv[1]
    e2e = load_e2e()
    screen = Screen()
    t0 = time.monotonic()
    process = subprocess.Popen([program])
    try:
        while not screen.shows(0xFAFAFA, 64):
            if process.poll() is not None or time.monotonic() - t0 > 10:
                raise SystemExit("startup: no painted field within 10 s")
            time.sleep(0.002)
        first_frame = time.monotonic() - t0

        code, out = e2e.xdotool("search", "--sync", "--onlyvisible", "--name", "^Ant$")
        dialog = e2e.Dialog(out.split()[0], process)
        idle = cpu_percent(process.pid, WINDOW_S)
        dialog.press_button("start")
        game = cpu_percent(process.pid, WINDOW_S)
        peak = peak_memory_kib(process.pid)
        dialog.key("Escape")
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
            process.wait()

    figures = {"first_frame_s": first_frame, "idle_cpu_percent": idle, "game_cpu_percent": game}
    print(f"first frame      {first_frame:7.3f} s     (goal < {GOALS['first_frame_s']} s)")
    print(f"idle CPU         {idle:7.3f} %     (goal < {GOALS['idle_cpu_percent']} %)")
    print(f"game CPU (4 ants){game:7.3f} %     (goal < {GOALS['game_cpu_percent']} %)")
    print(f"peak memory      {peak / 1024:7.1f} MiB   (VmHWM)")
    missed = [name for name, value in figures.items() if value >= GOALS[name]]
    if missed:
        print(f"startup: goals missed: {', '.join(missed)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
