# The console's "map" without a name opens the file selector "Select Map" in
# the maps folder, showing the .map files only. Cancel keeps the map in play
# and the console open; a double click on level2.map loads the second map,
# the console closes and play goes on there.
import time

from harness import Game, check
from selector_screen import wait_for_selector
from menu_screen import wait_for_menu

TITLE_BLUE = (3, 3, 255)
LIST_FILL = (220, 220, 220)


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def logged(g, text, times=1, timeout=30):
    return g.wait_until(lambda: count(g, text) >= times, timeout=timeout)


def changed(a, b, box):
    x1, y1, x2, y2 = box
    return sum(1 for y in range(y1, y2 + 1, 2) for x in range(x1, x2 + 1, 2)
               if a.pixel(x, y) != b.pixel(x, y))


def inked(shot, box):
    """Pixels of the box that are far from the list's fill: its text."""
    x1, y1, x2, y2 = box
    return sum(1 for yy in range(y1, y2 + 1) for xx in range(x1, x2 + 1)
               if sum(abs(a - b) for a, b in zip(shot.pixel(xx, yy), LIST_FILL)) > 150)


def double_click(g):
    # Each press held long enough for a frame to see it, the two releases
    # well within a quarter of a second.
    for _ in range(2):
        g.xdo("mousedown", "1")
        time.sleep(0.1)
        g.xdo("mouseup", "1")
        time.sleep(0.02)


def console_open(g):
    W, H = g.size
    return g.screenshot().count((0, 255, 0), (0, 0, W - 1, H * 6 // 10), tolerance=40) > 200


def open_selector(g):
    for _ in range(3):
        g.key("grave")
        check(g.wait_until(lambda: console_open(g), timeout=10), "the console did not open")
        g.type("map")
        g.key("Return")
        if wait_for_selector(g, timeout=30):
            return
        # A busy machine dropped a typed letter: the console holds another line.
        g.key("Escape")
        time.sleep(0.5)
    check(False, "the console's map did not open the file selector")


with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(logged(g, "Compiled base\\maps\\level1.c"), "the first map did not start")
    time.sleep(1.0)
    W, H = g.size
    F = 13                                   # the standard font's height
    x, y = (W - 630) // 2, (H - 470) // 2    # the selector's window
    row_h = F + 1

    def row(i):
        return x + 60, y + 10 + row_h * i + row_h // 2

    # Cancel: nothing changes but a logged failure to load an empty name.
    open_selector(g)
    shot = g.screenshot("selector")
    g.save_png(shot, g.file("selector.png"))
    check(shot.pixel(x + 300, y - 8)[2] > 200, "no title bar of the selector at its place")
    check(shot.count(LIST_FILL, (x + 12, y + 60, x + 470, y + 300), tolerance=8) > 40000,
          "no file list in the selector")
    # Rows: "..\", "level1.map", "level2.map" and nothing below (the .c files are not shown).
    texts = [inked(shot, (x + 11, y + 11 + row_h * i, x + 200, y + 9 + row_h * (i + 1)))
             for i in range(5)]
    check(texts[1] > 20 and texts[2] > 20 and texts[3] == 0 and texts[4] == 0,
          "rows with text: %s" % texts)
    before = len(g.log_lines())
    g.key("Escape")
    check(g.wait_until(lambda: any(l.startswith("MapClass::InitMap") for l in g.log_lines()[before:]), timeout=10),
          "Cancel did not log the empty name's failure: %s" % g.log_lines()[before:])
    after = g.log_lines()[before:]
    check(not any("level2" in l for l in after), "Cancel loaded a map: %s" % after)
    check(any(l.startswith("MapClass::InitMap") for l in after),
          "Cancel did not log the empty name's failure: %s" % after)
    open_console = g.screenshot("console_after_cancel")
    check(open_console.count((0, 255, 0), (0, 0, W - 1, H * 6 // 10), tolerance=40) > 200,
          "the console did not stay open after Cancel")
    g.key("Escape")                  # the console closes (keys are read in order)
    time.sleep(0.5)

    # A double click on level2.map loads it.
    open_selector(g)
    rx, ry = row(2)
    g.move(rx, ry)

    def level2_started(timeout):
        return g.wait_until(lambda: any(l.startswith("Compiled ") and "level2.c" in l
                                        for l in g.log_lines()), timeout=timeout)

    double_click(g)
    # A machine busy with other builds may draw too slowly to see both
    # presses in time: then the player, too, double-clicks again.
    if not level2_started(5):
        double_click(g)
    check(level2_started(30), "level2 did not start: %s" % g.log_lines()[-8:])
    check(logged(g, "River Crossing"), "the second map's start was not logged")
    time.sleep(1.5)
    # Play goes on in the second map: the console is closed and the view moves.
    g.move(W - 5, H - 5)
    a = g.screenshot("level2")
    g.hold("Up", 0.6)
    time.sleep(0.8)
    b = g.screenshot("level2_moved")
    check(changed(a, b, (0, 0, W - 1, H - 1)) > 2000, "the second map does not play on")
    g.save_png(b, g.file("level2.png"))
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
