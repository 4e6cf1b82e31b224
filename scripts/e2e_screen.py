# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
"""Reading Ant's windows off a real X screen and driving them as a player would.

What the end-to-end scenarios (scripts/e2e-play.py) and the benchmarks share: screenshots through
ImageMagick's `import` as PPM, texts read by tesseract, the mouse and keys through xdotool, window
properties through xprop and xwininfo, and the main dialog found on the screen from its field. It
knows the game's colours and nothing of a language: the dialog's layout and the texts to read come
from the caller.

Every xdotool call fails loudly: a click that did not happen is reported where it failed, not as
a time-out further on.
"""

import dataclasses
import math
import os
import re
import signal
import subprocess
import time

# The game's colours on screen: the field, a live ant, a dead ant.
FIELD = bytes((0xFA, 0xFA, 0xFA))
LIVE = bytes((0x26, 0x26, 0x26))
DEAD = bytes((0x8C, 0x8C, 0x8C))
# An ant's figure at 100 %, end to end along its heading: three discs 4 pixels across, centred 0,
# 5 and 10 pixels ahead of the ant.
FIGURE_LENGTH = 14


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


def read_text(image, box, lines="one", reading="eng"):
    """The words that tesseract reads in box = (left, top, right, bottom) of the screenshot, in its
    languages `reading`, with single spaces: the crop in gray, its contrast stretched, four times
    the size, on a margin."""
    left, top, right, bottom = box
    png = subprocess.run(["convert", "ppm:-", "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                          "+repage", "-colorspace", "Gray", "-normalize", "-resize", "400%",
                          "-bordercolor", "white", "-border", "20", "png:-"],
                         input=image.ppm, capture_output=True, check=True).stdout
    # Page segmentation: 7 is one line of text, 11 words scattered over a window.
    out = subprocess.run(["tesseract", "stdin", "stdout", "-l", reading,
                          "--psm", "7" if lines == "one" else "11"],
                         input=png, capture_output=True, check=True).stdout
    return " ".join(out.decode("utf-8", "replace").split())


def simplified(text):
    """Letters (of any script) and digits in lower case, words apart by one space: what reading
    can tell."""
    return " ".join(re.sub(r"[\W_]+", " ", text.lower()).split())


def edit_distance(read, wanted, anywhere):
    """The fewest letters to change, add or drop to make `read` into `wanted`, or with anywhere,
    a part of it into `wanted` (the first row of zeros lets the part start anywhere)."""
    previous = [0 if anywhere else j for j in range(len(read) + 1)]
    for i, w in enumerate(wanted, 1):
        current = [i]
        for j, r in enumerate(read, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (w != r)))
        previous = current
    return min(previous) if anywhere else previous[-1]


def expect_text(what, box, wanted, lines="one", reading="eng"):
    """Polls until the screen reads `wanted` in box: the whole line, or among the lines of a window
    (a message box, with its icon and button). Reading may take one letter in ten for another
    ("all!" as "alll"), never a word for another; the first looks may come before a repaint."""
    seen = []
    allowed = len(simplified(wanted)) // 10

    def reads():
        seen.append(read_text(screenshot(), box, lines, reading))
        return edit_distance(simplified(seen[-1]), simplified(wanted), lines != "one") <= allowed
    try:
        poll(f"{what} to read {wanted!r}", 10, reads, interval=0.2)
    except Failure as failure:
        raise Failure(f"{failure}; it reads {seen[-1]!r}") from None
    log(f"{what} reads {wanted!r} (as {seen[-1]!r})")


def screenshot():
    out = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    return Image(out)


def _run_xdotool(args, timeout):
    command = ["xdotool", *map(str, args)]
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        raise Failure(f"{' '.join(command)} did not return within {timeout} s") from expired


def xdotool(*args, timeout=20):
    """Runs xdotool and returns what it printed; raises Failure at once when it fails."""
    result = _run_xdotool(args, timeout)
    if result.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))} failed with status "
                      f"{result.returncode}: {result.stderr.strip() or 'no message'}")
    return result.stdout


def search(*args, timeout=20):
    """The windows that `xdotool search` finds, [] when none matches (xdotool's status 1 with
    nothing said); any other failure raises Failure. A window that goes while the search walks
    the window tree (BadWindow) makes the search look again: the tree changed, nothing failed."""
    for _ in range(10):
        result = _run_xdotool(["search", *args], timeout)
        if "BadWindow" not in result.stderr:
            break
    if result.returncode == 1 and not result.stdout.strip() and not result.stderr.strip():
        return []
    if result.returncode != 0:
        raise Failure(f"xdotool search {' '.join(map(str, args))} failed with status "
                      f"{result.returncode}: {result.stderr.strip() or 'no message'}")
    return result.stdout.split()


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


# Where along an ant's figure a round of clicks aims, in pixels from its middle. The screen shows
# the ants as the last paint found them, and the game has gone on since: an ant runs about 7
# pixels every 10 ms, and where painting is slow (a sanitizer's build, a loaded machine) the
# picture is several steps old.
AIM_ALONG = (0, 10, -10, 20, -20, 30, -30)


def long_axis(group):
    """The figure's middle and the direction of its long axis, in radians."""
    n = len(group)
    mx = sum(p[0] for p in group) / n
    my = sum(p[1] for p in group) / n
    sxx = sum((p[0] - mx) ** 2 for p in group)
    syy = sum((p[1] - my) ** 2 for p in group)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in group)
    return mx, my, 0.5 * math.atan2(2 * sxy, sxx - syy)


def figure_length(group):
    """How many pixels the figure spans along its long axis."""
    mx, my, axis = long_axis(group)
    along = [(x - mx) * math.cos(axis) + (y - my) * math.sin(axis) for x, y in group]
    return max(along) - min(along) + 1


def aim_points(group, box):
    """The figure's middle and points on its long axis either way, as the head is not told from
    the tail, those inside box = (left, top, right, bottom): where the ant may be by now."""
    mx, my, axis = long_axis(group)
    left, top, right, bottom = box
    points = []
    for along in AIM_ALONG:
        x = round(mx + along * math.cos(axis))
        y = round(my + along * math.sin(axis))
        if left <= x < right and top <= y < bottom:
            points.append((x, y))
    return points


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


def xprop(window, name):
    """A property of a window ("root": the root window) as xprop prints its value, or None."""
    where = ["-root"] if window == "root" else ["-id", str(window)]
    out = subprocess.run(["xprop", *where, "-notype", name], capture_output=True, text=True,
                         check=True).stdout
    if out.rstrip().endswith("not found."):
        return None
    return re.split(r"[:=]", out, maxsplit=1)[1].strip()


def atoms(window, name):
    value = xprop(window, name)
    return [atom.strip() for atom in value.split(",") if atom.strip()] if value else []


def numbers(window, name):
    value = xprop(window, name)
    return [int(n, 0) for n in re.findall(r"-?(?:0x[0-9a-fA-F]+|\d+)", value)] if value else []


def window_ids(window, name):
    value = xprop(window, name)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", value)] if value else []


def window_manager_running():
    return bool(window_ids("root", "_NET_SUPPORTING_WM_CHECK"))


def client_rect(window):
    """The client area on the screen: (left, top, right, bottom)."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                         check=True).stdout
    field = {key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    left, top = field["Absolute upper-left X"], field["Absolute upper-left Y"]
    return (left, top, left + field["Width"], top + field["Height"])


def frame_rect(window):
    """The window with the window manager's frame around it (_NET_FRAME_EXTENTS)."""
    left, top, right, bottom = client_rect(window)
    extents = numbers(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
    return (left - extents[0], top - extents[2], right + extents[1], bottom + extents[3])


def wm_state(window):
    match = re.search(r"window state: (\w+)", xprop(window, "WM_STATE") or "")
    return match.group(1) if match else None


@dataclasses.dataclass(frozen=True)
class Layout:
    """Where the main dialog's template puts its field, its push buttons and its label, in dialog
    units (x, y, cx, cy); the buttons by the names the scenarios give them."""
    field: tuple
    buttons: dict
    label: tuple


class Dialog:
    """The main dialog on screen: where its field and buttons are, found from the screen, and the
    display's scale that the program draws at (1 for 100 %)."""

    def __init__(self, wid, process, layout, scale=1.0):
        self.wid = wid
        self.process = process
        self.layout = layout
        self.scale = scale
        # The application's title: the program's file name without its extension.
        self.title = os.path.splitext(os.path.basename(process.args[-1]))[0]
        # xwininfo, not xdotool: under a window manager xdotool counts the frame in twice.
        self.box = client_rect(wid)
        self.x, self.y = self.box[:2]
        self.width, self.height = self.box[2] - self.x, self.box[3] - self.y
        # The window may be mapped before its first paint: the field is waited for.
        self.field, rows = poll("the dialog's field (a run of 0xFAFAFA pixels)", 10,
                                lambda: screenshot().largest_run_rect(FIELD, self.box))
        if any(r[1:] != (self.field[0], self.field[2]) for r in rows) or \
                len(rows) != self.field[3] - self.field[1]:
            raise Failure(f"the idle field {self.field} is not one plain rectangle")
        fw, fh = self.field[2] - self.field[0], self.field[3] - self.field[1]
        # Dialog units to pixels: the field's size gives the dialog font's base units.
        field_x, field_y, field_cx, field_cy = layout.field
        self.base_x = fw * 4 / field_cx
        self.base_y = fh * 8 / field_cy
        self.client_x = self.field[0] - field_x * self.base_x / 4
        self.client_y = self.field[1] - field_y * self.base_y / 8
        log(f"dialog {self.width}x{self.height} at ({self.x},{self.y}), field {self.field}, "
            f"base units {self.base_x:.2f} x {self.base_y:.2f}")

    def du_box(self, du):
        """A rectangle of the template, in dialog units, on the screen."""
        x, y, cx, cy = du
        return (round(self.client_x + x * self.base_x / 4),
                round(self.client_y + y * self.base_y / 8),
                round(self.client_x + (x + cx) * self.base_x / 4),
                round(self.client_y + (y + cy) * self.base_y / 8))

    def button_box(self, name):
        return self.du_box(self.layout.buttons[name])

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
        return {name: self.button_enabled(image, name) for name in self.layout.buttons}

    def highlighted_buttons(self, image=None):
        """The buttons drawn highlighted, each with whether its face has the default button's
        tint. Both the focus and the default button draw a blue outline; only the default button
        tints its face too."""
        image = image or screenshot()
        found = {}
        for name in self.layout.buttons:
            left, top, right, bottom = self.button_box(name)
            outline = sum(1 for y in range(top - 2, bottom + 2) for x in range(left - 2, right + 2)
                          if image.pixel(x, y)[2] - image.pixel(x, y)[0] > 40)
            face = image.pixel(left + 6, bottom - 5)
            if outline > 50 or face[2] - face[0] > 6:
                found[name] = face[2] - face[0] > 6
        return found

    def click(self, x, y, button=1):
        xdotool("mousemove", x, y, "click", button)

    def click_all(self, points):
        """Clicks each point in turn, in one call of xdotool."""
        if points:
            xdotool(*[arg for x, y in points for arg in ("mousemove", x, y, "click", 1)])

    def press_button(self, name):
        left, top, right, bottom = self.button_box(name)
        self.click((left + right) // 2, (top + bottom) // 2)

    def key(self, key, wid=None):
        xdotool("windowfocus", "--sync", wid or self.wid, "key", key)

    def ants(self, image):
        return (blobs(image.find(LIVE, self.field)), blobs(image.find(DEAD, self.field)))

    def other_windows(self):
        return [w for w in search("--onlyvisible", "--pid", self.process.pid) if w != self.wid]

    def freeze(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def thaw(self):
        os.kill(self.process.pid, signal.SIGCONT)
