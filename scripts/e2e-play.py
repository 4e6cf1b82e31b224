#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
"""Plays Ant in a real X server, as a player would, and checks what the screen shows.

Run it inside scripts/e2e-xvfb, which provides the X server (and a window manager with --wm):
    scripts/e2e-xvfb scripts/e2e-play.py build/app/varnel [--scenario clear|escape|about]
    scripts/e2e-xvfb --wm openbox scripts/e2e-play.py build/app/varnel --scenario wm
The Windows build runs under Wine, in the prefix of a Wine session, at a display scale with --dpi
(the session's prefix at that resolution; 192 is 200 %, which wants a screen of 1280 x 1024):
    scripts/e2e-xvfb scripts/wine-run --session scripts/e2e-play.py build-windows/varnel.exe
    scripts/e2e-xvfb --screen 1280x1024 scripts/wine-run --session \
        scripts/e2e-play.py build-windows/varnel.exe --dpi 192
The program runs in the locale that --locale names (LC_ALL, and Wine's user language under
Wine): C.UTF-8 and ja_JP.UTF-8 show the game in Japanese, en_US.UTF-8 in English. In English the
driver also reads the texts on screen (tesseract): the buttons, the label, the closing message.

clear:  start a game, see the ants move, kill every one with the left button, see the closing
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

Each scenario plays one game as GAMES describes it for the locale: its texts and its dialog's
layout.
A game that starts checks that the ants are as large against the field as at 100 %. Either way
the program must end with status 0. Only the standard library is used; reading the
screen and driving the mouse and keys is scripts/e2e_screen.py's.
"""

import argparse
import dataclasses
import os
import re
import signal
import subprocess
import sys
import time

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, SCRIPTS)
import e2e_screen as screen  # noqa: E402
from e2e_screen import Failure, log, poll  # noqa: E402

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x04, 0x08, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40

# Which of the main dialog's buttons are enabled, idle and during a game.
IDLE = {"start": True, "stop": False, "exit": True}
RUNNING = {"start": False, "stop": True, "exit": False}
# How long to wait for what must come: a loaded machine or a sanitizer can hold a frame, a
# window or the buttons' 500 ms refresh up for seconds, and a poll returns as soon as it is seen.
PATIENCE_S = 30


@dataclasses.dataclass(frozen=True)
class Game:
    """What the scenarios expect of one game as the player gets it: the main dialog's layout and
    the texts of its language. Texts given as None are not read from the screen."""
    layout: screen.Layout
    about_caption: str
    buttons: dict = None
    label: str = None
    closing: str = None
    reading: str = "eng"  # tesseract's languages for the texts


# Every language lays the main dialog out alike.
LAYOUT = screen.Layout(field=(7, 7, 309, 232),
                       buttons={"start": (166, 246, 48, 23), "stop": (215, 246, 48, 23),
                                "exit": (268, 246, 48, 23)},
                       label=(7, 249, 133, 14))
GAMES = {
    # The program's own resources.
    "ja": Game(LAYOUT, "Varnelのﾊﾞｰｼﾞｮﾝ情報"),
    "en": Game(LAYOUT, "About Varnel", {"start": "Start", "stop": "Stop", "exit": "Exit"},
               "Left-click the moving ants. Get them all!", "You got them all!"),
    # A language in a script that the dialog's own face lacks: Hangul from the face of its own.
    "ko": Game(LAYOUT, "Varnel 정보", {"start": "시작", "stop": "중지", "exit": "종료"},
               "왼쪽 클릭으로 개미를 모두 잡으세요!", "모두 잡았습니다!", "kor+eng"),
}
# The locales the program is run in, and the game each one shows.
LOCALES = {"C.UTF-8": "ja", "ja_JP.UTF-8": "ja", "en_US.UTF-8": "en", "ko_KR.UTF-8": "ko"}


def expect_buttons(dialog, wanted, what, timeout):
    poll(f"buttons {wanted} ({what})", timeout, lambda: dialog.buttons() == wanted)
    log(f"buttons as {what}: {wanted}")


def expect_default_look(dialog, name, what):
    """`name` alone looks highlighted, and as the default button."""
    poll(f"{name} alone to look like the default button ({what})", PATIENCE_S,
         lambda: dialog.highlighted_buttons() == {name: True})
    log(f"one button looks like the default, {name} ({what})")


def live_pixels(dialog):
    return set(screen.screenshot().find(screen.LIVE, dialog.field))


def check_dialog_window(window, what, owner, managed):
    """How a dialog presents itself to a window manager: the main dialog (owner None) a window of
    its own with a task-bar entry, modal to nothing; an owned one transient for its owner, modal to
    it, without an entry of its own. Under a window manager (managed), what the window manager
    makes of it: a close button and moving, no resizing or maximising, and its frame centred in
    the work area or over its owner's frame."""
    transient = screen.window_ids(window, "WM_TRANSIENT_FOR")
    state = screen.atoms(window, "_NET_WM_STATE")
    kind = screen.atoms(window, "_NET_WM_WINDOW_TYPE")[:1]
    if owner is None:
        wanted = ([], False, False, ["_NET_WM_WINDOW_TYPE_NORMAL"])
    else:
        wanted = ([int(owner)], True, True, ["_NET_WM_WINDOW_TYPE_DIALOG"])
    seen = (transient, "_NET_WM_STATE_MODAL" in state, "_NET_WM_STATE_SKIP_TASKBAR" in state, kind)
    if seen != wanted:
        raise Failure(f"{what}: transient for, modal, off the task bar, type are {seen}, "
                      f"not {wanted}")
    _, functions, decorations = screen.numbers(window, "_MOTIF_WM_HINTS")[:3]
    if functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) or \
            decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE) or \
            functions & (MWM_FUNC_MOVE | MWM_FUNC_CLOSE) != MWM_FUNC_MOVE | MWM_FUNC_CLOSE:
        raise Failure(f"{what}: asks for functions {functions:#x}, decorations {decorations:#x}")
    hints = screen.xprop(window, "WM_NORMAL_HINTS") or ""
    left, top, right, bottom = screen.client_rect(window)
    size = f"{right - left} by {bottom - top}"
    if f"minimum size: {size}" not in hints or f"maximum size: {size}" not in hints:
        raise Failure(f"{what}: not a fixed size of {size}: {hints!r}")
    log(f"{what}: transient for {transient}, state {state}, type {kind}, fixed size {size}")
    if not managed:
        return
    # Minimising is left out: openbox offers it for every normal window and dialog, whatever the
    # hints say (the hints above ask for no minimise box). What that means for the About box is
    # checked by about_box_goes_and_comes_with_the_dialog.
    actions = screen.atoms(window, "_NET_WM_ALLOWED_ACTIONS")
    missing = {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"} - set(actions)
    extra = {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
             "_NET_WM_ACTION_MAXIMIZE_VERT"} & set(actions)
    if missing or extra:
        raise Failure(f"{what}: the window manager allows {actions}")
    # The window is placed as it is mapped and framed, and again as the window system catches up
    # with its size: the check waits for it to settle.
    deadline = time.monotonic() + 10
    while True:
        frame = screen.frame_rect(window)
        if owner is not None:
            area = screen.frame_rect(owner)
        else:
            x, y, width, height = screen.numbers("root", "_NET_WORKAREA")[:4]
            area = (x, y, x + width, y + height)
        off = [(frame[i] + frame[i + 2]) - (area[i] + area[i + 2]) for i in (0, 1)]
        if all(abs(d) <= 2 for d in off):
            break
        if time.monotonic() > deadline:
            raise Failure(f"{what}: frame {frame} is not centred in {area}")
        time.sleep(0.05)
    log(f"{what}: the window manager allows {actions}; frame {frame} centred in {area}")


def check_figures(dialog):
    """The ants are as large against the field as at 100 %: their figures are drawn at the
    display's scale (the middle length of the figures seen, as some may touch or be cut off)."""
    lengths = []
    for _ in range(3):
        lengths += [screen.figure_length(group) for group in dialog.ants(screen.screenshot())[0]]
    length = sorted(lengths)[len(lengths) // 2]
    width = dialog.field[2] - dialog.field[0]
    wanted = screen.FIGURE_LENGTH * dialog.scale
    log(f"ant figures {length:.1f} pixels long at {dialog.scale:.0%}; the field, {width} pixels "
        f"wide, is {width / length:.1f} figures wide")
    if abs(length - wanted) > 0.1 * wanted:
        raise Failure(f"the ant figures are {length:.1f} pixels long, not {wanted:.1f}")


def expect_dialog_texts(dialog, game):
    """The buttons' captions inside their frames, and the label beside them, as the screen shows
    them."""
    if game.buttons is None:
        return
    for name, wanted in game.buttons.items():
        left, top, right, bottom = dialog.button_box(name)
        inset_x, inset_y = (right - left) // 7, (bottom - top) // 4
        screen.expect_text(f"the {name} button", (left + inset_x, top + inset_y, right - inset_x,
                                                  bottom - inset_y), wanted, reading=game.reading)
    screen.expect_text("the label", dialog.du_box(dialog.layout.label), game.label,
                       reading=game.reading)


def start_game(dialog):
    expect_buttons(dialog, IDLE, "idle", PATIENCE_S)
    if dialog.ants(screen.screenshot()) != ([], []):
        raise Failure("ants on the field before any game")
    dialog.press_button("start")
    poll("four live ants", PATIENCE_S, lambda: len(dialog.ants(screen.screenshot())[0]) >= 4)
    first = live_pixels(dialog)
    poll("the ants to move", PATIENCE_S, lambda: live_pixels(dialog) != first)
    log("a game runs: four ants, and they move")
    check_figures(dialog)
    expect_buttons(dialog, RUNNING, "running", PATIENCE_S)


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
            image = screen.screenshot()
            live, dead = dialog.ants(image)
            if screenshot_path and rounds == 1:
                image.save_png(screenshot_path, dialog.box)
                log(f"saved a picture of the game with {len(live)} live and some dead ants")
            sparing = screenshot_path and rounds == 0
            targets = live[: (len(live) + 1) // 2] if sparing else live
            points = []
            for group in targets:
                points += [screen.centre(group)] if sparing else \
                    screen.aim_points(group, dialog.field)
            dialog.click_all(points)
        finally:
            dialog.thaw()
        rounds += 1
        before = set(image.find(screen.LIVE, dialog.field))
        poll("the clicks to show", PATIENCE_S,
             lambda: dialog.other_windows() or live_pixels(dialog) != before)
    log(f"every ant is dead after {rounds} rounds of clicks")


def right_click_kills_nothing(dialog):
    dialog.freeze()
    try:
        live, _ = dialog.ants(screen.screenshot())
        dialog.click(*screen.centre(live[0]), button=3)
    finally:
        dialog.thaw()
    # Let a few frames pass: the clicked ant has run on, so its pixels have changed.
    before = live_pixels(dialog)
    poll("a new frame", PATIENCE_S, lambda: live_pixels(dialog) != before)
    # Only gray shows a kill: live ants may run into one another and look like fewer of them.
    _, dead_after = dialog.ants(screen.screenshot())
    if dead_after:
        raise Failure("a right click killed an ant")
    log("a right click kills no ant")


def scenario_clear(dialog, game, screenshot_path):
    expect_dialog_texts(dialog, game)
    start_game(dialog)
    right_click_kills_nothing(dialog)
    kill_every_ant(dialog, screenshot_path)
    box = poll("the closing message box", PATIENCE_S, dialog.other_windows)[0]
    caption = screen.xdotool("getwindowname", box).strip()
    log(f"a message box came up: window {box}, caption {caption!r}")
    if caption != dialog.title:
        raise Failure("the box's caption is not the application's title")
    if game.closing is not None:
        screen.expect_text("the closing message", screen.client_rect(box), game.closing,
                           lines="many", reading=game.reading)
    # Under Wine the X windows and their hints are Wine's, not the program's.
    if not dialog.process.args[-1].endswith(".exe"):
        check_dialog_window(box, "the message box", dialog.wid, screen.window_manager_running())
    if dialog.buttons() != RUNNING:
        raise Failure("the buttons left the running state while the message is up")
    dialog.key("Return", box)
    poll("the message box to go", PATIENCE_S, lambda: not dialog.other_windows())
    dismissed = time.monotonic()
    expect_buttons(dialog, IDLE, "idle again", PATIENCE_S)
    log(f"buttons came back {time.monotonic() - dismissed:.2f} s after the message went")
    if dialog.other_windows():
        raise Failure("a second message box came up")
    dialog.key("Escape")


def scenario_escape(dialog, game, _):
    start_game(dialog)
    dialog.key("Escape")


def open_about_box(dialog, game):
    # The About box is the system menu's last item. Under a window manager Alt+Space belongs to
    # the manager's own window menu, and Shift+F10 opens the dialog's.
    dialog.key("shift+F10" if screen.window_manager_running() else "alt+space")
    poll("the system menu", PATIENCE_S, dialog.other_windows)
    dialog.key("Up")
    dialog.key("Return")
    found = poll("the About box", PATIENCE_S, lambda: screen.search(
        "--onlyvisible", "--name", f"^{game.about_caption}$"))
    log(f"the system menu opened the About box, window {found[0]}")
    return found[0]


def scenario_about(dialog, game, _):
    expect_buttons(dialog, IDLE, "idle", PATIENCE_S)
    about = open_about_box(dialog, game)
    dialog.key("Return", about)
    poll("the About box to go", PATIENCE_S, lambda: not dialog.other_windows())
    dialog.key("Escape")


def about_box_goes_and_comes_with_the_dialog(dialog, about):
    """Minimising the About box must not leave a dialog that takes no input: the window manager
    minimises the dialog with it, and restoring the dialog brings the box back over it."""
    screen.xdotool("windowminimize", about)
    poll("the dialog to be minimised with the About box", PATIENCE_S,
         lambda: (screen.wm_state(dialog.wid), screen.wm_state(about)) == ("Iconic", "Iconic"))
    screen.xdotool("windowactivate", dialog.wid)

    def both_back():
        stacking = screen.window_ids("root", "_NET_CLIENT_LIST_STACKING")
        states = (screen.wm_state(dialog.wid), screen.wm_state(about))
        return states == ("Normal", "Normal") and \
            stacking.index(int(about)) > stacking.index(int(dialog.wid))
    poll("the dialog back with the About box above it", PATIENCE_S, both_back)
    log("the About box was minimised with the dialog, and came back above it")


def idle_hit_shows_after_uncovering(dialog):
    """A left click on a live ant while no game runs kills it; the field shows it at the next
    repaint that the window system asks for, here after another window has covered the dialog."""
    live, _ = dialog.ants(screen.screenshot())
    x, y = screen.centre(live[0])
    dialog.click(x, y)
    left, top, right, bottom = screen.frame_rect(dialog.wid)
    cover = subprocess.Popen(["xmessage", "-name", "varnel-cover", "-geometry",
                              f"{right - left}x{bottom - top}+{left}+{top}", "cover"],
                             stderr=subprocess.DEVNULL)
    try:
        poll("a window over the dialog", PATIENCE_S,
             lambda: screen.search("--onlyvisible", "--classname", "^varnel-cover$"))
    finally:
        cover.kill()
        cover.wait()

    def dead_at_click():
        return any(abs(cx - x) <= 10 and abs(cy - y) <= 10
                   for cx, cy in map(screen.centre, dialog.ants(screen.screenshot())[1]))
    poll("the ant hit on the idle field to show in gray after the dialog was uncovered", PATIENCE_S,
         dead_at_click)
    log("the hit on the idle field showed once the dialog was uncovered")


def scenario_wm(dialog, game, screenshot_path):
    if not screen.window_manager_running():
        raise Failure("no window manager runs; start me with scripts/e2e-xvfb --wm")
    check_dialog_window(dialog.wid, "the dialog", None, True)
    sizes = re.findall(r"Icon \((\d+) x (\d+)\)", subprocess.run(
        ["xprop", "-id", str(dialog.wid), "_NET_WM_ICON"], capture_output=True, text=True).stdout)
    wanted = [16, 20, 24, 32, 40, 48, 64]
    if sorted({int(w) for w, h in sizes if w == h}) != wanted or any(w != h for w, h in sizes):
        raise Failure(f"the dialog's icons are {sizes}, not squares of {wanted} pixels")
    log(f"the window manager has the icon at {wanted} pixels")

    expect_buttons(dialog, IDLE, "idle", PATIENCE_S)
    expect_default_look(dialog, "exit", "the focus on the first tab stop")
    dialog.key("Tab")
    expect_default_look(dialog, "start", "tabbed to Start")
    dialog.key("Return")
    poll("four live ants after Enter on Start", PATIENCE_S,
         lambda: len(dialog.ants(screen.screenshot())[0]) >= 4)
    expect_buttons(dialog, RUNNING, "running", PATIENCE_S)
    expect_default_look(dialog, "stop", "Start disabled with the focus")

    about = open_about_box(dialog, game)
    check_dialog_window(about, "the About box", dialog.wid, True)
    if screenshot_path:
        screen.screenshot().save_png(screenshot_path, screen.frame_rect(dialog.wid))
        log(f"saved a picture of the game with its About box as {screenshot_path}")
    about_box_goes_and_comes_with_the_dialog(dialog, about)
    dialog.key("Return", about)
    poll("the About box to go", PATIENCE_S, lambda: not dialog.other_windows())

    dialog.key("Return")
    expect_buttons(dialog, IDLE, "stopped by Enter on Stop", PATIENCE_S)
    expect_default_look(dialog, "start", "Stop disabled with the focus")
    idle_hit_shows_after_uncovering(dialog)
    dialog.key("Escape")


SCENARIOS = {"clear": scenario_clear, "escape": scenario_escape, "about": scenario_about,
             "wm": scenario_wm}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--scenario", choices=SCENARIOS, default="clear")
    parser.add_argument("--locale", choices=LOCALES, default="C.UTF-8",
                        help="the locale to run the program in (default: C.UTF-8)")
    parser.add_argument("--screenshot",
                        help="save a picture of the game (wm: with its About box) as this PNG")
    parser.add_argument("--dpi", type=int, default=96,
                        help="the display's resolution for a Windows program (96 is 100 %%)")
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
        command = [os.path.join(SCRIPTS, "wine-run"), "--locale", args.locale, "--dpi",
                   str(args.dpi), args.program]
    elif args.dpi != 96:
        print("e2e: --dpi is for a Windows program", file=sys.stderr)
        return 2
    process = subprocess.Popen(command, env=env)
    game = GAMES[LOCALES[args.locale]]
    try:
        # The session's prefix at another resolution is made when its first program starts.
        found = screen.search("--sync", "--onlyvisible", "--name", "^Ant$", timeout=90)
        if not found:
            raise Failure("no window named Ant came up")
        dialog = screen.Dialog(found[0], process, game.layout, args.dpi / 96)
        SCENARIOS[args.scenario](dialog, game, args.screenshot)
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
