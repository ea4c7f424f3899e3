# In the first map the player's object moves with the keys: the camera
# follows it, so holding W shifts the world on the screen far more than the
# world's own motion does while the keys are left alone.
from harness import Game, check
from menu_screen import boxes, is_menu, wait_for_menu


def difference(a, b, step=4):
    """Share of sampled pixels that differ clearly, above the HUD strip."""
    n = total = 0
    for y in range(0, int(a.height * 0.8), step):
        for x in range(0, a.width, step):
            total += 1
            p, q = a.pixel(x, y), b.pixel(x, y)
            n += any(abs(p[k] - q[k]) > 24 for k in range(3))
    return n / total


with Game() as g:
    g.start()
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    # Let the map's opening camera move settle back to the player.
    g.wait_until(lambda: False, timeout=8)
    still_a = g.screenshot("still_a")
    g.wait_until(lambda: False, timeout=1.5)
    still_b = g.screenshot("still_b")
    g.hold("s", 1.5)
    moved = g.screenshot("moved")
    idle = difference(still_a, still_b)
    driven = difference(still_b, moved)
    print("view changed: idle %.3f, driven %.3f" % (idle, driven))
    check(driven > 0.05, "holding S changed only %.3f of the view" % driven)
    check(driven > 3 * idle, "holding S (%.3f) did not move the view more than idling (%.3f)" % (driven, idle))
    check(g.running(), "the game ended")
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
