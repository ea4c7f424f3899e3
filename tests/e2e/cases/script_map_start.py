# A new game compiles the game script and the first map's script, runs the
# map-start events (the map script announces its recon fly-over) and shows
# the fly-over. Driving onto the landing pad the map start painted raises its
# tile event, which ends the fly-over with the objective; the start area's
# message trigger greets the player. Esc returns to the menu.

from harness import Game, check
from menu_screen import is_menu, wait_for_menu


def logged(g, text, timeout=30):
    return g.wait_until(lambda: any(text in line for line in g.log_lines()), timeout=timeout)


def differing(a, b, step=8):
    n = 0
    for y in range(0, a.height, step):
        for x in range(0, a.width, step):
            if a.pixel(x, y) != b.pixel(x, y):
                n += 1
    return n


with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(logged(g, "Compiled base\\game\\game.c"), "the game script was not compiled")
    check(logged(g, "Compiled base\\maps\\level1.c"), "the map script was not compiled")
    check(logged(g, "Recon: three turrets hold the compound in the east."),
          "the map-start event did not run")
    errors = [l for l in g.log_lines() if " : ERR : " in l or "failed" in l]
    check(errors == [], "script errors: %s" % errors)

    g.wait_until(lambda: False, timeout=1.5)
    flyover = g.screenshot("flyover")
    check(not is_menu(flyover), "no game view during the fly-over")
    # A short drive down from the start zone: over the pad and into the trigger.
    g.hold("Down", 0.4)
    check(logged(g, "Destroy the three turrets, then return to this pad."),
          "the pad's tile event did not end the fly-over")
    check(logged(g, "Welcome to First Landing. Clear the compound in the east."),
          "the start area's message trigger did not fire")
    g.wait_until(lambda: False, timeout=1)
    above = g.screenshot("above_player")
    check(differing(flyover, above) > 200, "the view did not change when the fly-over ended")

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
