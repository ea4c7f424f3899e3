# The other ways a desktop ends a program. The X server killed, in play and
# in the main menu (also right after a SIGTERM): the game ends within 5 s
# with a non-zero code and a line on stderr, and mub3d.ini is complete. The
# window destroyed (a window manager's kill), SIGHUP (the terminal closed)
# and SIGINT (Ctrl+C): as the close button, exit code 0 within 5 s,
# settings saved.
import signal
import time

from close_screens import check_saved, start_at_menu
from harness import Game, check
from menu_screen import is_menu


def play(g):
    g.key("Return")  # New Game
    check(g.wait_until(lambda: "Compiled base\\maps\\level1.c" in g.log_lines(), timeout=40),
          "New Game did not start the first map")
    check(g.wait_until(lambda: not is_menu(g.screenshot()), timeout=20), "play did not show")


def kill_display(g):
    g.xvfb.kill()
    g.xvfb.wait()


def terminate_and_kill_display(g):
    g.proc.send_signal(signal.SIGTERM)
    kill_display(g)


def destroy_window(g):
    r = g.xdo("windowclose", g.window)
    check(r.returncode == 0, "xdotool windowclose failed: %s" % r.stderr)


def case(name, in_play, end, display_lost):
    with Game() as g:
        start_at_menu(g)
        if in_play:
            play(g)
        end(g)
        at = time.time()
        try:
            rc = g.wait_exit(5)
        except AssertionError:
            raise AssertionError("%s: the game did not end within 5 s" % name)
        print("%s: ended in %.1f s with %s" % (name, time.time() - at, rc))
        if display_lost:
            check(rc != 0, "%s: exit code 0 with the display gone" % name)
            check("mub3d: the display was lost; settings saved" in g.output(),
                  "%s: no line on stderr:\n%s" % (name, g.output()[-2000:]))
        else:
            check(rc == 0, "%s: exit code %s" % (name, rc))
        # Written whole: every key, the last one too.
        check_saved(g, name, also=("ImageExportPath = ",))


case("X server killed in play", True, kill_display, True)
case("X server killed in the menu", False, kill_display, True)
case("SIGTERM, then the X server killed, in the menu", False, terminate_and_kill_display, True)
case("window destroyed in play", True, destroy_window, False)
case("SIGHUP in the menu", False, lambda g: g.proc.send_signal(signal.SIGHUP), False)
case("SIGINT in play", True, lambda g: g.proc.send_signal(signal.SIGINT), False)
