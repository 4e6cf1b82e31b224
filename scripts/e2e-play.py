#!/usr/bin/env python3
"""Plays Ant in a real X server, as a player would, and checks what the screen shows.

Run it inside scripts/e2e-xvfb, which provides the X server:
    scripts/e2e-xvfb scripts/e2e-play.py build/app/varnel [--scenario win|escape|about]
The Windows build runs under Wine, in the prefix of a Wine session:
    scripts/e2e-xvfb scripts/wine-run --session scripts/e2e-play.py build-windows/varnel.exe

win:    start a game, see the ants move, kill every one with the left button, see the closing
        message once, dismiss it with Enter, see the buttons come back, leave with Escape.
escape: start a game and leave it with Escape while the ants run; no message may appear.
about:  open the About box from the system menu (Alt+Space, then its last item), close it with
        Enter, leave with Escape.

Either way the program must end with status 0. Only the standard library is used; the screen is
read through ImageMagick's `import` as PPM, the mouse and keys are xdotool's.
"""

import argparse
import os
import signal
import subprocess
import sys
import time

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
ABOUT_CAPTION = "Varnelのﾊﾞｰｼﾞｮﾝ情報"

FIELD = bytes((0xFA, 0xFA, 0xFA))
LIVE = bytes((0x26, 0x26, 0x26))
DEAD = bytes((0x8C, 0x8C, 0x8C))

# The main dialog's template, in dialog units: the field control and the three buttons.
FIELD_DU = (7, 7, 309, 232)
BUTTONS_DU = {"start": (166, 246, 48, 23), "stop": (215, 246, 48, 23), "exit": (268, 246, 48, 23)}
IDLE = {"start": True, "stop": False, "exit": True}
RUNNING = {"start": False, "stop": True, "exit": False}


class Failure(Exception):
    pass


def log(message):
    print(f"e2e: {message}", flush=True)


class Image:
    """An RGB screenshot of the whole screen."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos : pos + 1].isspace():
                pos += 1
            if ppm[pos : pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"unexpected screenshot format {fields[0]!r} maxval {fields[3]!r}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1 :]
        self.ppm = ppm

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i : i + 3]

    def find(self, colour, box):
        """Every pixel of the colour inside box = (left, top, right, bottom), right/bottom out."""
        left, top, right, bottom = box
        found = []
        for y in range(top, bottom):
            row = self.data[(y * self.width + left) * 3 : (y * self.width + right) * 3]
            i = row.find(colour)
            while i >= 0:
                if i % 3 == 0:
                    found.append((left + i // 3, y))
                i = row.find(colour, i + 1)
        return found

    def largest_run_rect(self, colour, box, min_run=100):
        """The rectangle of rows that each hold one long run of the colour: the field."""
        left, top, right, bottom = box
        rows = []
        for y in range(top, bottom):
            row = self.data[(y * self.width + left) * 3 : (y * self.width + right) * 3]
            run = colour * min_run
            i = row.find(run)
            while i >= 0 and i % 3 != 0:
                i = row.find(run, i + 1)
            if i < 0:
                continue
            end = i
            while row[end : end + 3] == colour:
                end += 3
            rows.append((y, left + i // 3, left + end // 3))
        if not rows:
            return None
        return (rows[0][1], rows[0][0], rows[0][2], rows[-1][0] + 1), rows

    def save_png(self, path, box):
        left, top, right, bottom = box
        geometry = f"{right - left}x{bottom - top}+{left}+{top}"
        subprocess.run(["convert", "ppm:-", "-crop", geometry, "+repage", path],
                       input=self.ppm, check=True)


def screenshot():
    out = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    return Image(out)


def xdotool(*args, timeout=20):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                            timeout=timeout)
    return result.returncode, result.stdout


def blobs(points, reach=3):
    """Groups pixels that lie within `reach` of each other: the three discs of one ant."""
    remaining = set(points)
    groups = []
    while remaining:
        seed = remaining.pop()
        group = [seed]
        todo = [seed]
        while todo:
            x, y = todo.pop()
            for dx in range(-reach, reach + 1):
                for dy in range(-reach, reach + 1):
                    q = (x + dx, y + dy)
                    if q in remaining:
                        remaining.remove(q)
                        group.append(q)
                        todo.append(q)
        groups.append(group)
    return groups


def centre(group):
    return (round(sum(p[0] for p in group) / len(group)),
            round(sum(p[1] for p in group) / len(group)))


def poll(what, timeout, probe, interval=0.05):
    """Calls probe until it answers something true; screenshots make this a poll by nature."""
    deadline = time.monotonic() + timeout
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Dialog:
    """The main dialog on screen: where its field and buttons are, found from the screen."""

    def __init__(self, wid, process):
        self.wid = wid
        self.process = process
        # The application's title: the program's file name without its extension.
        self.title = os.path.splitext(os.path.basename(process.args[-1]))[0]
        code, out = xdotool("getwindowgeometry", "--shell", wid)
        if code != 0:
            raise Failure("no geometry for the dialog")
        geometry = dict(line.split("=", 1) for line in out.split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.box = (self.x, self.y, self.x + self.width, self.y + self.height)
        image = screenshot()
        found = image.largest_run_rect(FIELD, self.box)
        if found is None:
            raise Failure("the dialog shows no field (no run of 0xFAFAFA pixels)")
        self.field, rows = found
        if any(r[1:] != (self.field[0], self.field[2]) for r in rows) or \
                len(rows) != self.field[3] - self.field[1]:
            raise Failure(f"the idle field {self.field} is not one plain rectangle")
        fw, fh = self.field[2] - self.field[0], self.field[3] - self.field[1]
        # Dialog units to pixels: the field's size gives the dialog font's base units.
        self.base_x = fw * 4 / FIELD_DU[2]
        self.base_y = fh * 8 / FIELD_DU[3]
        self.client_x = self.field[0] - FIELD_DU[0] * self.base_x / 4
        self.client_y = self.field[1] - FIELD_DU[1] * self.base_y / 8
        log(f"dialog {self.width}x{self.height} at ({self.x},{self.y}), field {self.field}, "
            f"base units {self.base_x:.2f} x {self.base_y:.2f}")

    def button_box(self, name):
        x, y, cx, cy = BUTTONS_DU[name]
        return (round(self.client_x + x * self.base_x / 4),
                round(self.client_y + y * self.base_y / 8),
                round(self.client_x + (x + cx) * self.base_x / 4),
                round(self.client_y + (y + cy) * self.base_y / 8))

    def button_enabled(self, image, name):
        # The caption's darkest pixel: black text when enabled, a light gray when disabled.
        left, top, right, bottom = self.button_box(name)
        inset_x, inset_y = (right - left) // 4, (bottom - top) // 4
        darkest = 255
        for y in range(top + inset_y, bottom - inset_y):
            for x in range(left + inset_x, right - inset_x):
                darkest = min(darkest, min(image.pixel(x, y)))
        return darkest < 0x60

    def buttons(self, image=None):
        image = image or screenshot()
        return {name: self.button_enabled(image, name) for name in BUTTONS_DU}

    def click(self, x, y, button=1):
        xdotool("mousemove", x, y, "click", button)

    def press_button(self, name):
        left, top, right, bottom = self.button_box(name)
        self.click((left + right) // 2, (top + bottom) // 2)

    def key(self, key, wid=None):
        xdotool("windowfocus", "--sync", wid or self.wid, "key", key)

    def ants(self, image):
        return (blobs(image.find(LIVE, self.field)), blobs(image.find(DEAD, self.field)))

    def other_windows(self):
        code, out = xdotool("search", "--onlyvisible", "--pid", self.process.pid)
        return [w for w in out.split() if w != self.wid] if code == 0 else []

    def freeze(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def thaw(self):
        os.kill(self.process.pid, signal.SIGCONT)


def expect_buttons(dialog, wanted, what, timeout):
    poll(f"buttons {wanted} ({what})", timeout, lambda: dialog.buttons() == wanted)
    log(f"buttons as {what}: {wanted}")


def start_game(dialog):
    expect_buttons(dialog, IDLE, "idle", 2)
    if dialog.ants(screenshot()) != ([], []):
        raise Failure("ants on the field before any game")
    dialog.press_button("start")
    poll("four live ants", 5, lambda: len(dialog.ants(screenshot())[0]) >= 4)
    first = set(screenshot().find(LIVE, dialog.field))
    poll("the ants to move", 2, lambda: set(screenshot().find(LIVE, dialog.field)) != first)
    log("a game runs: four ants, and they move")
    expect_buttons(dialog, RUNNING, "running", 2)


def kill_every_ant(dialog, screenshot_path):
    """Aims at each live ant and clicks it, until none is left and the closing message is up.

    An ant runs about 7 pixels every 10 ms, faster than a screenshot is taken, so the program is
    stopped while the player looks and clicks: the clicks wait in the X server and reach the
    dialog as soon as it runs again, at most a step or two later. An ant's hit box reaches 15
    pixels around its centre; the middle of its figure lies 5 pixels ahead of the centre. When a
    picture of the game is wanted, the first round spares half of the ants, so that the picture
    shows both kinds.
    """
    deadline = time.monotonic() + 60
    rounds = 0
    while not dialog.other_windows():
        if time.monotonic() > deadline:
            raise Failure("ants still alive after 60 s of clicking")
        dialog.freeze()
        try:
            image = screenshot()
            live, dead = dialog.ants(image)
            if screenshot_path and rounds == 1:
                image.save_png(screenshot_path, dialog.box)
                log(f"saved a picture of the game with {len(live)} live and some dead ants")
            targets = live[: (len(live) + 1) // 2] if screenshot_path and rounds == 0 else live
            clicks = []
            for group in targets:
                x, y = centre(group)
                clicks += ["mousemove", x, y, "click", 1]
            if clicks and xdotool(*clicks)[0] != 0:
                raise Failure("xdotool could not click")
        finally:
            dialog.thaw()
        rounds += 1
        before = set(image.find(LIVE, dialog.field))
        poll("the clicks to show", 5,
             lambda: dialog.other_windows() or set(screenshot().find(LIVE, dialog.field)) != before)
    log(f"every ant is dead after {rounds} rounds of clicks")


def right_click_kills_nothing(dialog):
    dialog.freeze()
    try:
        live, _ = dialog.ants(screenshot())
        dialog.click(*centre(live[0]), button=3)
    finally:
        dialog.thaw()
    # Let a few frames pass: the clicked ant has run on, so its pixels have changed.
    before = set(screenshot().find(LIVE, dialog.field))
    poll("a new frame", 2, lambda: set(screenshot().find(LIVE, dialog.field)) != before)
    # Only gray shows a kill: live ants may run into one another and look like fewer of them.
    _, dead_after = dialog.ants(screenshot())
    if dead_after:
        raise Failure("a right click killed an ant")
    log("a right click kills no ant")


def scenario_win(dialog, screenshot_path):
    start_game(dialog)
    right_click_kills_nothing(dialog)
    kill_every_ant(dialog, screenshot_path)
    box = poll("the closing message box", 5, dialog.other_windows)[0]
    caption = xdotool("getwindowname", box)[1].strip()
    log(f"a message box came up: window {box}, caption {caption!r}")
    if caption != dialog.title:
        raise Failure("the box's caption is not the application's title")
    if dialog.buttons() != RUNNING:
        raise Failure("the buttons left the running state while the message is up")
    dialog.key("Return", box)
    poll("the message box to go", 5, lambda: not dialog.other_windows())
    dismissed = time.monotonic()
    expect_buttons(dialog, IDLE, "idle again", 2)
    log(f"buttons came back {time.monotonic() - dismissed:.2f} s after the message went")
    if dialog.other_windows():
        raise Failure("a second message box came up")


def scenario_escape(dialog, _):
    start_game(dialog)
    dialog.key("Escape")


def scenario_about(dialog, _):
    expect_buttons(dialog, IDLE, "idle", 2)
    dialog.key("alt+space")
    poll("the system menu", 5, dialog.other_windows)
    # The program's item is the menu's last; the menu takes the keys that reach the dialog.
    dialog.key("Up")
    dialog.key("Return")
    code, out = poll("the About box", 5,
                     lambda: (lambda r: r if r[0] == 0 else None)(
                         xdotool("search", "--onlyvisible", "--name", f"^{ABOUT_CAPTION}$")))
    about = out.split()[0]
    log(f"the system menu opened the About box, window {about}")
    dialog.key("Return", about)
    poll("the About box to go", 5, lambda: not dialog.other_windows())
    dialog.key("Escape")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--scenario", choices=["win", "escape", "about"], default="win")
    parser.add_argument("--screenshot", help="save a picture of the game as this PNG")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        print("e2e: no DISPLAY; run me through scripts/e2e-xvfb", file=sys.stderr)
        return 2

    command = [args.program]
    if args.program.endswith(".exe"):
        # wine-run hands the program to Wine with exec, so the process stays the one started
        # here and can be stopped while the driver looks.
        if "VARNEL_WINEPREFIX" not in os.environ:
            print("e2e: no Wine session; run me through scripts/wine-run --session",
                  file=sys.stderr)
            return 2
        command = [os.path.join(SCRIPTS, "wine-run"), args.program]
    process = subprocess.Popen(command)
    try:
        code, out = xdotool("search", "--sync", "--onlyvisible", "--name", "^Ant$")
        if code != 0 or not out.split():
            raise Failure("no window named Ant came up")
        dialog = Dialog(out.split()[0], process)
        scenarios = {"win": scenario_win, "escape": scenario_escape, "about": scenario_about}
        scenarios[args.scenario](dialog, args.screenshot)
        if args.scenario == "win":
            dialog.key("Escape")
        status = process.wait(timeout=10)
        if status != 0:
            raise Failure(f"the program ended with status {status}")
        log(f"the program ended with status 0 ({args.scenario})")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"e2e: FAILED: {failure}", file=sys.stderr)

        return 1
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGCONT)
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
