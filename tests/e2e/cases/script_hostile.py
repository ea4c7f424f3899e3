# Hostile scripts in the real game. An endless loop typed at the console is
# stopped with a log line and the game answers keys afterwards. A script's
# input box starts with the script's text; confirming changes it, cancelling
# keeps it. A map script nested too deep for the compiler is refused before
# it, and the map starts all the same.

import os

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

STOPPED = ("SC_RunScriptQueue: while (true) {}; stopped: it ran longer than 500 ms "
           "(void ExecuteString(), line 1)")

ASK = """
string CallSign = "Rookie";
void AskCallSign() {
  int r = SC_StringInputBox(CallSign, 20, "Call sign?");
  SC_ConsoleMessage("Call sign " + r + " [" + CallSign + "]");
}
"""


def logged(g, text, timeout=30):
    return g.wait_until(lambda: text in g.log_lines(), timeout=timeout)


def start_game(g):
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")


with Game() as g:
    with open(g.file("base/game/game.c"), "a") as f:
        f.write(ASK)
    start_game(g)
    check(logged(g, "Compiled base\\maps\\level1.c"), "the map script was not compiled")

    g.console("while (true) {};")
    check(logged(g, STOPPED), "the endless loop was not stopped")
    # The game answers: the console opens again and runs the next statement.
    g.console('SC_ConsoleMessage("after the loop");')
    check(logged(g, "after the loop", timeout=10), "the game did not answer after the loop")

    # The input box: confirmed with text typed after the script's, then
    # cancelled after typing more.
    g.console("AskCallSign();")
    g.wait_until(lambda: False, timeout=1.5)
    box = g.screenshot("input_box")
    g.type(" 7")
    g.key("Return")
    check(logged(g, "Call sign 1 [Rookie 7]", timeout=10), "confirming did not take the edited text")
    g.console("AskCallSign();")
    g.wait_until(lambda: False, timeout=1.5)
    g.type("zz")
    g.key("Escape")
    check(logged(g, "Call sign 0 [Rookie 7]", timeout=10), "cancelling changed the text")
    check(not any("AskCallSign(); stopped" in l for l in g.log_lines()),
          "time in the box counted against the statement")

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)

with Game() as g:
    path = g.file("base/maps/level1.c")
    with open(path) as f:
        text = f.read()
    lines = text.count("\n")
    with open(path, "w") as f:
        f.write(text + "int Deep = " + "(" * 20000 + "1" + ")" * 20000 + ";\n")
    start_game(g)
    refused = ("base\\maps\\level1.c (line %d, col 267) : ERR  : Brackets and statements are "
               "nested deeper than 256 levels" % (lines + 1))
    check(logged(g, refused), "the deep map script was not refused: %s" % g.log_lines()[-5:])
    check(logged(g, "Build() failed: base\\maps\\level1.c"), "no build failure logged")
    check(logged(g, "Compiled base\\game\\game.c"), "the game script was not compiled")
    g.wait_until(lambda: False, timeout=1.5)
    check(not is_menu(g.screenshot("map_started")), "the map did not start")
    g.console('SC_ConsoleMessage("the game script runs");')
    check(logged(g, "the game script runs", timeout=10), "the game script did not run")
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
