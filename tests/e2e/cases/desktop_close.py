# The window's close button and SIGTERM (sent by a desktop at log-out) end the
# program as Exit Game does: settings written, log closed, exit code 0; in the
# main menu and in play. In an editor they ask the editor's exit question
# first: No keeps it open, Yes ends the program.
import signal
import time

from close_screens import check_saved, start_at_menu
from harness import Game, check
from menu_screen import boxes, is_menu

TITLE_BLUE = (3, 3, 255)


def question(shot):
    return shot.count(TITLE_BLUE, (0, 200, shot.width - 1, shot.height - 200), tolerance=20) > 1500


def in_editor(tool, end):
    """Tools -> the tool (0 map editor, 1 tile editor), then end() twice:
    No to the first question, Yes to the second."""
    def open_it(g):
        g.key("Down", delay_ms=150)
        time.sleep(1.0)
        g.key("Return", delay_ms=150)
        time.sleep(1.5)
        for _ in range(tool):
            g.key("Down", delay_ms=150)
            time.sleep(0.5)
        g.key("Return", delay_ms=150)
        time.sleep(6.0)
        for answer in ("Escape", "Return"):
            end(g)
            shot = g.wait_until(lambda: (lambda s: s if question(s) else None)(g.screenshot()), timeout=20)
            check(shot is not None, "no exit question in the editor")
            g.key(answer, delay_ms=150)
            time.sleep(1.5)
            if answer == "Escape":
                check(g.running(), "No to the editor's question ended the program")
    return open_it


def case(name, in_play, end):
    with Game() as g:
        start_at_menu(g)
        if callable(in_play):
            in_play(g)
        elif in_play:
            g.key("Return")  # New Game
            playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                                   timeout=40, step=0.5)
            check(playing is not None, "%s: New Game did not leave the menu" % name)
            g.wait_until(lambda: False, timeout=2)
        end(g)
        rc = g.wait_exit(30)
        check(rc == 0, "%s: exit code %s" % (name, rc))
        check_saved(g, name)
        # The log was written through to its end before the program ended.
        log = g.log_lines()
        check(any(l.startswith("LoadData: Added") for l in log), "%s: the log lost its lines: %s" % (name, log))
        check(g.messages() == [], "%s: messages %s" % (name, g.messages()))

case("close button in the menu", False, lambda g: g.close_window())
case("SIGTERM in the menu", False, lambda g: g.proc.send_signal(signal.SIGTERM))
case("close button in play", True, lambda g: g.close_window())
case("SIGTERM in play", True, lambda g: g.proc.send_signal(signal.SIGTERM))
case("SIGTERM in the map editor", in_editor(0, lambda g: g.proc.send_signal(signal.SIGTERM)), lambda g: None)
case("close button in the tile editor", in_editor(1, lambda g: g.close_window()), lambda g: None)
