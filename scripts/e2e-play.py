#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
"""Plays Ant in a real X server, as a player would, and checks what the screen shows.

Run it inside scripts/e2e-xvfb, which provides the X server (and a window manager with --wm):
    scripts/e2e-xvfb scripts/e2e-play.py build/app/varnel [--scenario win|escape|about]
    scripts/e2e-xvfb --wm openbox scripts/e2e-play.py build/app/varnel --scenario wm
The Windows build runs under Wine, in the prefix of a Wine session:
    scripts/e2e-xvfb scripts/wine-run --session scripts/e2e-play.py build-windows/varnel.exe
The program runs in the locale that --locale names (LC_ALL, and Wine's user language under
Wine): C.UTF-8 and ja_JP.UTF-8 show the game in Japanese, en_US.UTF-8 in English. In English the
driver also reads the texts on screen (tesseract): the buttons, the label, the closing message.

win:    start a game, see the ants move, kill every one with the left button, see the closing
        message once, owned by the dialog, dismiss it with Enter, see the buttons come back, leave
        with Escape.
escape: start a game and leave it with Escape while the ants run; no message may appear.
about:  open the About box from the system menu (its last item), close it with Enter, leave with
        Escape.
wm:     under a window manager: what it offers for the dialog (a close button and moving, no
        resizing, no maximising), where it puts it, its icons; one button that looks like the
        default at a time while the focus moves and Enter starts and stops a game; the About box
        owned by the dialog, minimised and restored with it; a hit on an idle field shown once the
        dialog has been covered and uncovered; leave with Escape.

Either way the program must end with status 0. Only the standard library is used; the screen is
read through ImageMagick's `import` as PPM, the mouse and keys are xdotool's.
"""

import argparse
import math
import os
import re
import signal
import subprocess
import sys
import time

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
FIELD = bytes((0xFA, 0xFA, 0xFA))
LIVE = bytes((0x26, 0x26, 0x26))
DEAD = bytes((0x8C, 0x8C, 0x8C))

# The main dialog's template, in dialog units: the field control and the three buttons.
FIELD_DU = (7, 7, 309, 232)
BUTTONS_DU = {"start": (166, 246, 48, 23), "stop": (215, 246, 48, 23), "exit": (268, 246, 48, 23)}
LABEL_DU = (7, 249, 133, 14)
IDLE = {"start": True, "stop": False, "exit": True}
RUNNING = {"start": False, "stop": True, "exit": False}


class Texts:
    """What the game says in one language. Texts given as None are not read from the screen."""

    def __init__(self, about_caption, buttons=None, label=None, closing=None):
        self.about_caption = about_caption
        self.buttons = buttons
        self.label = label
        self.closing = closing


JAPANESE = Texts("Varnelのﾊﾞｰｼﾞｮﾝ情報")
ENGLISH = Texts("About Varnel", {"start": "Start", "stop": "Stop", "exit": "Exit"},
                "Left-click the moving ants. Get them all!", "You got them all!")
# The locales the program is run in, and the language each one shows.
LOCALES = {"C.UTF-8": JAPANESE, "ja_JP.UTF-8": JAPANESE, "en_US.UTF-8": ENGLISH}

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x04, 0x08, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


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


def read_text(image, box, lines="one"):
    """The words that tesseract reads in box = (left, top, right, bottom) of the screenshot, with
    single spaces: the crop in gray, its contrast stretched, four times the size, on a margin."""
    left, top, right, bottom = box
    png = subprocess.run(["convert", "ppm:-", "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                          "+repage", "-colorspace", "Gray", "-normalize", "-resize", "400%",
                          "-bordercolor", "white", "-border", "20", "png:-"],
                         input=image.ppm, capture_output=True, check=True).stdout
    # Page segmentation: 7 is one line of text, 11 words scattered over a window.
    out = subprocess.run(["tesseract", "stdin", "stdout", "--psm", "7" if lines == "one" else "11"],
                         input=png, capture_output=True, check=True).stdout
    return " ".join(out.decode("utf-8", "replace").split())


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


# Where along an ant's figure a round of clicks aims, in pixels from its middle. The screen shows
# the ants as the last paint found them, and the game has gone on since: an ant runs about 7
# pixels every 10 ms, and where painting is slow (a sanitizer's build, a loaded machine) the
# picture is several steps old.
AIM_ALONG = (0, 10, -10, 20, -20, 30, -30)


def aim_points(group, box):
    """The figure's middle and points on its long axis either way, as the head is not told from
    the tail, those inside box = (left, top, right, bottom): where the ant may be by now."""
    n = len(group)
    mx = sum(p[0] for p in group) / n
    my = sum(p[1] for p in group) / n
    sxx = sum((p[0] - mx) ** 2 for p in group)
    syy = sum((p[1] - my) ** 2 for p in group)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in group)
    axis = 0.5 * math.atan2(2 * sxy, sxx - syy)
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


class Dialog:
    """The main dialog on screen: where its field and buttons are, found from the screen."""

    def __init__(self, wid, process, texts):
        self.wid = wid
        self.process = process
        self.texts = texts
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
        self.base_x = fw * 4 / FIELD_DU[2]
        self.base_y = fh * 8 / FIELD_DU[3]
        self.client_x = self.field[0] - FIELD_DU[0] * self.base_x / 4
        self.client_y = self.field[1] - FIELD_DU[1] * self.base_y / 8
        log(f"dialog {self.width}x{self.height} at ({self.x},{self.y}), field {self.field}, "
            f"base units {self.base_x:.2f} x {self.base_y:.2f}")

    def du_box(self, du):
        x, y, cx, cy = du
        return (round(self.client_x + x * self.base_x / 4),
                round(self.client_y + y * self.base_y / 8),
                round(self.client_x + (x + cx) * self.base_x / 4),
                round(self.client_y + (y + cy) * self.base_y / 8))

    def button_box(self, name):
        return self.du_box(BUTTONS_DU[name])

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

    def highlighted_buttons(self, image=None):
        """The buttons drawn highlighted, each with whether its face has the default button's
        tint. Both the focus and the default button draw a blue outline; only the default button
        tints its face too."""
        image = image or screenshot()
        found = {}
        for name in BUTTONS_DU:
            left, top, right, bottom = self.button_box(name)
            outline = sum(1 for y in range(top - 2, bottom + 2) for x in range(left - 2, right + 2)
                          if image.pixel(x, y)[2] - image.pixel(x, y)[0] > 40)
            face = image.pixel(left + 6, bottom - 5)
            if outline > 50 or face[2] - face[0] > 6:
                found[name] = face[2] - face[0] > 6
        return found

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


def expect_default_look(dialog, name, what):
    """`name` alone looks highlighted, and as the default button."""
    poll(f"{name} alone to look like the default button ({what})", 5,
         lambda: dialog.highlighted_buttons() == {name: True})
    log(f"one button looks like the default, {name} ({what})")


def check_dialog_window(window, what, owner, managed):
    """How a dialog presents itself to a window manager: the main dialog (owner None) a window of
    its own with a task-bar entry, modal to nothing; an owned one transient for its owner, modal to
    it, without an entry of its own. Under a window manager (managed), what the window manager
    makes of it: a close button and moving, no resizing or maximising, and its frame centred in
    the work area or over its owner's frame."""
    transient = window_ids(window, "WM_TRANSIENT_FOR")
    state = atoms(window, "_NET_WM_STATE")
    kind = atoms(window, "_NET_WM_WINDOW_TYPE")[:1]
    if owner is None:
        wanted = ([], False, False, ["_NET_WM_WINDOW_TYPE_NORMAL"])
    else:
        wanted = ([int(owner)], True, True, ["_NET_WM_WINDOW_TYPE_DIALOG"])
    seen = (transient, "_NET_WM_STATE_MODAL" in state, "_NET_WM_STATE_SKIP_TASKBAR" in state, kind)
    if seen != wanted:
        raise Failure(f"{what}: transient for, modal, off the task bar, type are {seen}, "
                      f"not {wanted}")
    _, functions, decorations = numbers(window, "_MOTIF_WM_HINTS")[:3]
    if functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) or \
            decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE) or \
            functions & (MWM_FUNC_MOVE | MWM_FUNC_CLOSE) != MWM_FUNC_MOVE | MWM_FUNC_CLOSE:
        raise Failure(f"{what}: asks for functions {functions:#x}, decorations {decorations:#x}")
    hints = xprop(window, "WM_NORMAL_HINTS") or ""
    left, top, right, bottom = client_rect(window)
    size = f"{right - left} by {bottom - top}"
    if f"minimum size: {size}" not in hints or f"maximum size: {size}" not in hints:
        raise Failure(f"{what}: not a fixed size of {size}: {hints!r}")
    log(f"{what}: transient for {transient}, state {state}, type {kind}, fixed size {size}")
    if not managed:
        return
    # Minimising is left out: openbox offers it for every normal window and dialog, whatever the
    # hints say (the hints above ask for no minimise box). What that means for the About box is
    # checked by about_box_goes_and_comes_with_the_dialog.
    actions = atoms(window, "_NET_WM_ALLOWED_ACTIONS")
    missing = {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"} - set(actions)
    extra = {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
             "_NET_WM_ACTION_MAXIMIZE_VERT"} & set(actions)
    if missing or extra:
        raise Failure(f"{what}: the window manager allows {actions}")
    # The window is placed as it is mapped and framed, and again as the window system catches up
    # with its size: the check waits for it to settle.
    deadline = time.monotonic() + 10
    while True:
        frame = frame_rect(window)
        area = frame_rect(owner) if owner is not None else numbers("root", "_NET_WORKAREA")[:4]
        if owner is None:
            area = (area[0], area[1], area[0] + area[2], area[1] + area[3])
        off = [(frame[i] + frame[i + 2]) - (area[i] + area[i + 2]) for i in (0, 1)]
        if all(abs(d) <= 2 for d in off):
            break
        if time.monotonic() > deadline:
            raise Failure(f"{what}: frame {frame} is not centred in {area}")
        time.sleep(0.05)
    log(f"{what}: the window manager allows {actions}; frame {frame} centred in {area}")


def simplified(text):
    """Letters and digits in lower case, words apart by one space: what reading can tell."""
    return " ".join(re.sub(r"[^0-9a-z]+", " ", text.lower()).split())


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


def expect_text(what, box, wanted, lines="one"):
    """Polls until the screen reads `wanted` in box: the whole line, or among the lines of a window
    (a message box, with its icon and button). Reading may take one letter in ten for another
    ("all!" as "alll"), never a word for another; the first looks may come before a repaint."""
    seen = []
    allowed = len(simplified(wanted)) // 10

    def reads():
        seen.append(read_text(screenshot(), box, lines))
        return edit_distance(simplified(seen[-1]), simplified(wanted), lines != "one") <= allowed
    try:
        poll(f"{what} to read {wanted!r}", 10, reads, interval=0.2)
    except Failure as failure:
        raise Failure(f"{failure}; it reads {seen[-1]!r}") from None
    log(f"{what} reads {wanted!r} (as {seen[-1]!r})")


def expect_dialog_texts(dialog, texts):
    """The buttons' captions inside their frames, and the label beside them, as the screen shows
    them."""
    if texts.buttons is None:
        return
    for name, wanted in texts.buttons.items():
        left, top, right, bottom = dialog.button_box(name)
        inset_x, inset_y = (right - left) // 7, (bottom - top) // 4
        expect_text(f"the {name} button", (left + inset_x, top + inset_y, right - inset_x,
                                           bottom - inset_y), wanted)
    expect_text("the label", dialog.du_box(LABEL_DU), texts.label)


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
    dialog as soon as it runs again. An ant's hit box reaches 15 pixels around its centre; the
    middle of its figure lies 5 pixels ahead of the centre. What the screen shows may be a few
    steps behind the game, so each ant is clicked along its way (AIM_ALONG). When a picture of
    the game is wanted, the first round spares half of the ants and clicks only the middles of
    the others, so that the picture shows both kinds.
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
            sparing = screenshot_path and rounds == 0
            targets = live[: (len(live) + 1) // 2] if sparing else live
            clicks = []
            for group in targets:
                for x, y in [centre(group)] if sparing else aim_points(group, dialog.field):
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
    expect_dialog_texts(dialog, dialog.texts)
    start_game(dialog)
    right_click_kills_nothing(dialog)
    kill_every_ant(dialog, screenshot_path)
    box = poll("the closing message box", 5, dialog.other_windows)[0]
    caption = xdotool("getwindowname", box)[1].strip()
    log(f"a message box came up: window {box}, caption {caption!r}")
    if caption != dialog.title:
        raise Failure("the box's caption is not the application's title")
    if dialog.texts.closing is not None:
        expect_text("the closing message", client_rect(box), dialog.texts.closing, lines="many")
    # Under Wine the X windows and their hints are Wine's, not the program's.
    if not dialog.process.args[-1].endswith(".exe"):
        check_dialog_window(box, "the message box", dialog.wid, window_manager_running())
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


def open_about_box(dialog):
    # The About box is the system menu's last item. Under a window manager Alt+Space belongs to
    # the manager's own window menu, and Shift+F10 opens the dialog's.
    dialog.key("shift+F10" if window_manager_running() else "alt+space")
    poll("the system menu", 5, dialog.other_windows)
    dialog.key("Up")
    dialog.key("Return")
    found = poll("the About box", 5, lambda: xdotool(
        "search", "--onlyvisible", "--name", f"^{dialog.texts.about_caption}$")[1].split())
    log(f"the system menu opened the About box, window {found[0]}")
    return found[0]


def scenario_about(dialog, _):
    expect_buttons(dialog, IDLE, "idle", 2)
    about = open_about_box(dialog)
    dialog.key("Return", about)
    poll("the About box to go", 5, lambda: not dialog.other_windows())
    dialog.key("Escape")


def about_box_goes_and_comes_with_the_dialog(dialog, about):
    """Minimising the About box must not leave a dialog that takes no input: the window manager
    minimises the dialog with it, and restoring the dialog brings the box back over it."""
    xdotool("windowminimize", about)
    poll("the dialog to be minimised with the About box", 5,
         lambda: (wm_state(dialog.wid), wm_state(about)) == ("Iconic", "Iconic"))
    xdotool("windowactivate", dialog.wid)

    def both_back():
        stacking = window_ids("root", "_NET_CLIENT_LIST_STACKING")
        return (wm_state(dialog.wid), wm_state(about)) == ("Normal", "Normal") and \
            stacking.index(int(about)) > stacking.index(int(dialog.wid))
    poll("the dialog back with the About box above it", 5, both_back)
    log("the About box was minimised with the dialog, and came back above it")


def idle_hit_shows_after_uncovering(dialog):
    """A left click on a live ant while no game runs kills it; the field shows it at the next
    repaint that the window system asks for, here after another window has covered the dialog."""
    live, _ = dialog.ants(screenshot())
    x, y = centre(live[0])
    dialog.click(x, y)
    left, top, right, bottom = frame_rect(dialog.wid)
    cover = subprocess.Popen(["xmessage", "-name", "varnel-cover", "-geometry",
                              f"{right - left}x{bottom - top}+{left}+{top}", "cover"],
                             stderr=subprocess.DEVNULL)
    try:
        poll("a window over the dialog", 5, lambda: xdotool(
            "search", "--onlyvisible", "--classname", "^varnel-cover$")[1].split())
    finally:
        cover.kill()
        cover.wait()

    def dead_at_click():
        return any(abs(cx - x) <= 10 and abs(cy - y) <= 10
                   for cx, cy in map(centre, dialog.ants(screenshot())[1]))
    poll("the ant hit on the idle field to show in gray after the dialog was uncovered", 5,
         dead_at_click)
    log("the hit on the idle field showed once the dialog was uncovered")


def scenario_wm(dialog, screenshot_path):
    if not window_manager_running():
        raise Failure("no window manager runs; start me with scripts/e2e-xvfb --wm")
    check_dialog_window(dialog.wid, "the dialog", None, True)
    sizes = re.findall(r"Icon \((\d+) x (\d+)\)", subprocess.run(
        ["xprop", "-id", str(dialog.wid), "_NET_WM_ICON"], capture_output=True, text=True).stdout)
    if sorted(set(sizes)) != [("16", "16"), ("32", "32")]:
        raise Failure(f"the dialog's icons are {sizes}, not 16 and 32 pixels")
    log("the window manager has the icon at 16 and at 32 pixels")

    expect_buttons(dialog, IDLE, "idle", 2)
    expect_default_look(dialog, "exit", "the focus on the first tab stop")
    dialog.key("Tab")
    expect_default_look(dialog, "start", "tabbed to Start")
    dialog.key("Return")
    poll("four live ants after Enter on Start", 5,
         lambda: len(dialog.ants(screenshot())[0]) >= 4)
    expect_buttons(dialog, RUNNING, "running", 2)
    expect_default_look(dialog, "stop", "Start disabled with the focus")

    about = open_about_box(dialog)
    check_dialog_window(about, "the About box", dialog.wid, True)
    if screenshot_path:
        screenshot().save_png(screenshot_path, frame_rect(dialog.wid))
        log(f"saved a picture of the game with its About box as {screenshot_path}")
    about_box_goes_and_comes_with_the_dialog(dialog, about)
    dialog.key("Return", about)
    poll("the About box to go", 5, lambda: not dialog.other_windows())

    dialog.key("Return")
    expect_buttons(dialog, IDLE, "stopped by Enter on Stop", 2)
    expect_default_look(dialog, "start", "Stop disabled with the focus")
    idle_hit_shows_after_uncovering(dialog)
    dialog.key("Escape")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--scenario", choices=["win", "escape", "about", "wm"], default="win")
    parser.add_argument("--screenshot",
                        help="save a picture of the game (wm: with its About box) as this PNG")
    parser.add_argument("--locale", choices=sorted(LOCALES), default="C.UTF-8",
                        help="the locale to run the program in (default: C.UTF-8)")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        print("e2e: no DISPLAY; run me through scripts/e2e-xvfb", file=sys.stderr)
        return 2

    # The locale alone decides the language: nothing of the caller's may take part.
    env = {key: value for key, value in os.environ.items()
           if key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(LC_ALL=args.locale, LANG=args.locale)
    command = [args.program]
    if args.program.endswith(".exe"):
        # wine-run hands the program to Wine with exec, so the process stays the one started
        # here and can be stopped while the driver looks.
        if "VARNEL_WINEPREFIX" not in os.environ:
            print("e2e: no Wine session; run me through scripts/wine-run --session",
                  file=sys.stderr)
            return 2
        command = [os.path.join(SCRIPTS, "wine-run"), "--locale", args.locale, args.program]
    process = subprocess.Popen(command, env=env)
    try:
        code, out = xdotool("search", "--sync", "--onlyvisible", "--name", "^Ant$")
        if code != 0 or not out.split():
            raise Failure("no window named Ant came up")
        dialog = Dialog(out.split()[0], process, LOCALES[args.locale])
        scenarios = {"win": scenario_win, "escape": scenario_escape, "about": scenario_about,
                     "wm": scenario_wm}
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
