# A map script that opens box after box from OnMapStart: after 20 boxes the
# statement is stopped with a log line and the map plays on. A statement
# that floods the log leaves at most 1,000 of its lines and one line saying
# how many were dropped. SIGTERM while the trap's box shows ends the game
# with exit code 0 and the settings written.
import signal
import time

from harness import Game, check
from hud_screen import console_until
from menu_screen import wait_for_menu

TRAP = '  int n = 0; while (true) { n++; SC_MessageBox("trap " + n); }\n'
STOPPED = "SC_RunScriptQueue: OnMapStart(); stopped: it opened more than 20 modal boxes (void OnMapStart(), line 18)"
CLOSING = "SC_RunScriptQueue: OnMapStart(); stopped: the program is closing (void OnMapStart(), line 18)"
TITLE_BLUE = (3, 3, 255)


def set_trap(g):
    path = g.file("base/maps/level1.c")
    with open(path) as f:
        text = f.read()
    check("void OnMapStart() {\n" in text, "level1.c has no OnMapStart")
    with open(path, "w") as f:
        f.write(text.replace("void OnMapStart() {\n", "void OnMapStart() {\n" + TRAP, 1))


def box_shown(g):
    W, H = g.size
    shot = g.screenshot()
    # The box's title bar: a short text makes a small box.
    return shot.count(TITLE_BLUE, (0, H // 2 - 80, W - 1, H // 2 + 80), tolerance=20) > 400


def start_trapped(g):
    set_trap(g)
    with open(g.file("mub3d.ini"), "w") as f:
        f.write("[audio]\nSoundVolume = 17\n")
    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")  # New Game
    check(g.wait_until(lambda: box_shown(g), timeout=40), "the trap's first box did not show")


def logged(g, text, timeout=20):
    return g.wait_until(lambda: text in g.log_lines(), timeout=timeout)


with Game() as g:
    start_trapped(g)
    answered = 0
    while STOPPED not in g.log_lines():
        check(answered < 40, "still trapped after %d boxes" % answered)
        check(g.wait_until(lambda: box_shown(g) or STOPPED in g.log_lines(), timeout=10),
              "no box and no stop after %d boxes" % answered)
        if STOPPED in g.log_lines():
            break
        g.key("Return")
        answered += 1
        time.sleep(0.2)
    check(answered >= 20, "stopped after only %d boxes" % answered)
    print("stopped after %d boxes answered" % answered)
    # The map plays on: no box, and the game runs the console's statements.
    check(g.wait_until(lambda: not box_shown(g), timeout=5), "a box still shows after the stop")
    check(console_until(g, 'SC_ConsoleMessage("playing on");', "playing on"),
          "the game did not run a statement after the stop")

    for statement, line in (('for (;;) SC_ConsoleMessage("x");', "x"), ('for (;;) SC_GameMessage("y");', "y")):
        check(console_until(g, statement, "SC_RunScriptQueue: %s stopped: it ran longer than 500 ms "
                                          "(void ExecuteString(), line 1)" % statement, timeout=20),
              "the flooding statement %s was not stopped" % statement)
        log = g.log_lines()
        written = sum(1 for l in log if l == line)
        check(1 <= written <= 1000, "%s wrote %d lines" % (statement, written))
        if written == 1000:
            check(any(l.startswith("SC_RunScriptQueue: %s: " % statement) and "more log lines dropped" in l
                      for l in log), "no line says how many lines of %s were dropped" % statement)
        print("%s: %d lines written" % (statement, written))

    g.proc.send_signal(signal.SIGTERM)
    check(g.wait_exit(5) == 0, "exit code after SIGTERM in play")

with Game() as g:
    start_trapped(g)
    g.key("Return")
    check(g.wait_until(lambda: box_shown(g), timeout=10), "the trap's second box did not show")
    g.proc.send_signal(signal.SIGTERM)
    rc = g.wait_exit(5)
    check(rc == 0, "SIGTERM during the trap's boxes: exit code %s" % rc)
    check(CLOSING in g.log_lines(), "the trap was not stopped for the close: %s" % g.log_lines()[-5:])
    check("SoundVolume = 17" in g.read("mub3d.ini") and "[other]" in g.read("mub3d.ini"),
          "mub3d.ini was not written")
