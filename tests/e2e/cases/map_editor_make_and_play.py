# A map made from nothing in the map editor and played: New Map of 60 by 50
# tiles, a stripe painted, the player's start zone moved, a turret and a
# power-up placed, saved as mine.map; F9 plays it with its name set, Esc
# returns to the editor with the map as it was; then the game's own map flow
# plays it as the first map of the list.
import os
import time

from harness import Game, check
from map_editor_steps import leave_editor_and_exit, open_editor, save_as, wait_editor, wait_left_editor
from menu_screen import wait_for_menu

SHOTS = os.environ.get("MUB_SHOTS")


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def shot(g, name):
    s = g.screenshot()
    g.save_png(s, g.file(name + ".png"))
    if SHOTS:
        g.save_png(s, os.path.join(SHOTS, name + ".png"))
    return s


def logged(g, test, timeout=30):
    return g.wait_until(lambda: any(test(l) for l in g.log_lines()), timeout=timeout)


def number(g, value):
    # The number box starts with its old value: clear it, type, confirm.
    time.sleep(0.8)
    for _ in range(6):
        k(g, "BackSpace")
    g.type(str(value))
    k(g, "Return")


def button(index_x):
    return index_x, 37


with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    open_editor(g)

    # New Map: width, height and fill tile.
    g.click(*button(20))
    number(g, 60)
    number(g, 50)
    number(g, 20)
    time.sleep(1.0)
    shot(g, "make_new")

    # A stripe of the first tile across the view (tile 0 after New Map).
    g.move(200, 500)
    g.xdo("mousedown", "1")
    for x in range(200, 700, 8):
        g.move(x, 500)
    g.xdo("mouseup", "1")
    time.sleep(0.5)

    # Start zone mode (its button), right click, "Move Single Start Zone to here".
    g.click(426, 37)
    time.sleep(0.5)
    g.click(300, 300, button=3)
    time.sleep(1.0)
    shot(g, "make_zone_menu")
    k(g, "Return")
    time.sleep(0.5)

    # Object mode: the turret (third entry of the picker), placed to the right.
    k(g, "o")
    time.sleep(1.5)
    shot(g, "make_object_picker")
    g.click(64, 88)
    time.sleep(1.0)
    g.click(600, 300)
    time.sleep(0.5)

    # Power-up mode: the second entry, placed below the zone.
    k(g, "p")
    time.sleep(1.5)
    shot(g, "make_powerup_picker")
    g.click(36, 75)
    time.sleep(1.0)
    g.click(320, 420)
    time.sleep(0.5)
    shot(g, "make_placed")

    # Save As mine.map.
    save_as(g, "mine")
    saved = [l for l in g.log_lines() if l.startswith("Map saved to ")][-1][len("Map saved to "):]
    mine = g.file("base/maps/mine.map")
    before = open(mine, "rb").read()

    # F9: test play of the saved map, with its file name set.
    k(g, "F9")
    check(logged(g, lambda l: l == "Setting map filename to " + saved), "F9 did not set the map's name")
    check(logged(g, lambda l: l == "New Map"), "test play did not start the map")
    # Test play owns the screen once its first frame is drawn (later on a loaded machine).
    wait_left_editor(g, "test play did not leave the editor's screen")
    time.sleep(1.0)
    shot(g, "make_testplay")
    # The console's "map" reloads the tileset of the game's map: the editor's
    # tiles must still draw afterwards.
    k(g, "grave")
    time.sleep(0.5)
    g.type("map level2")
    k(g, "Return")
    check(logged(g, lambda l: l == "Compiled base\\maps\\level2.c", 40), "the console's map did not load level2")
    time.sleep(1.0)
    k(g, "Escape")
    s = wait_editor(g)
    time.sleep(1.0)
    s = shot(g, "make_back")
    green = s.count((80, 190, 80), (0, 420, s.width - 1, 700), tolerance=60)
    check(green > s.width * 150, "the editor's tiles are gone after test play (%d green pixels)" % green)
    # Back in the editor, the map as it was: saving again gives the same bytes.
    k(g, "F2")
    check(logged(g, lambda l: l == "Map saved to " + saved), "F2 after test play did not save")
    time.sleep(0.5)
    check(open(mine, "rb").read() == before, "test play changed the editor's map")

    leave_editor_and_exit(g)

    # The map list names mine.map first: New Game plays it.
    listing = g.file("base/game/MapList.ini")
    text = open(listing).read().replace("base\\maps\\level1.map", "base\\maps\\mine.map")
    open(listing, "w").write(text)
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    k(g, "Return")
    check(logged(g, lambda l: l == "Loaded map from base\\maps\\mine.map" or
                 l.startswith("Loaded map") and "mine.map" in l or l == "New Map", 40),
          "New Game did not play mine.map: %s" % g.log_lines()[-8:])
    time.sleep(3.0)
    s = shot(g, "make_mapflow")
    check(g.running(), "the game ended in mine.map")
    # On a loaded machine the map may still be starting while the screen shows
    # the menu's last frame: Esc until the program ends (the first leaves the
    # map, the next the menu).
    g.wait_until(lambda: g.key("Escape") or not g.running(), timeout=60, step=1.5)
    check(g.wait_exit(30) == 0, "the game did not exit cleanly after the map list's map")
