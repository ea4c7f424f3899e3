# The map editor as a map maker meets it: Tools -> Map Editor opens on a new
# map of grass under the toolbar; Esc asks before leaving; F3 loads the first
# sample map through the file selector; Tab shows the minimap; F2 saves it in
# place byte for byte; A saves it under a new name; painting, placing and
# dragging in the view change the saved map; Esc and Yes return to the menu.
import filecmp
import os
import struct
import time

from harness import Game, check
from map_editor_steps import editor_open, save_as
from menu_screen import wait_for_menu
from selector_screen import is_selector, wait_for_selector

TITLE_BLUE = (3, 3, 255)
F = 13  # the standard font's height


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def logged(g, text, timeout=30):
    return g.wait_until(lambda: text in g.log_lines(), timeout=timeout)


def double_click(g):
    for _ in range(2):
        g.xdo("mousedown", "1")
        time.sleep(0.09)
        g.xdo("mouseup", "1")
        time.sleep(0.02)


def question(shot):
    return shot.count(TITLE_BLUE, (0, 200, shot.width - 1, shot.height - 200), tolerance=20) > 1500


with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    W, H = g.size
    k(g, "Down")
    time.sleep(0.7)
    k(g, "Return")
    time.sleep(1.5)
    k(g, "Return")
    shot = g.wait_until(lambda: (lambda s: s if editor_open(s) else None)(g.screenshot()), timeout=30)
    check(shot is not None, "the map editor did not open")
    g.save_png(shot, g.file("editor_new.png"))
    # A new map of tile 20 (grass): the view is green where no start zone lies.
    green = shot.count((80, 190, 80), (0, 300, W - 1, 560), tolerance=60)
    check(green > W * 200, "the new map is not grass (%d green pixels)" % green)
    # The toolbar's 28 icons stand in one row below the title.
    inked = sum(1 for x in range(0, W, 2) if shot.pixel(x, F + 20) != shot.pixel(0, F + 20))
    check(inked > 200, "no toolbar icons (%d)" % inked)

    # Esc asks; No keeps the editor open.
    k(g, "Escape")
    shot = g.wait_until(lambda: (lambda s: s if question(s) else None)(g.screenshot()), timeout=10)
    check(shot is not None, "Esc did not ask before leaving")
    g.save_png(shot, g.file("editor_exit_question.png"))
    k(g, "Escape")
    check(g.wait_until(lambda: editor_open(g.screenshot()), timeout=10), "No left the editor")

    # F3: the file selector in the maps folder; level1.map is its second row.
    k(g, "F3")
    shot = wait_for_selector(g)
    check(shot is not None, "F3 did not open the file selector")
    check(not question(shot), "the file selector alone reads as a question")
    sx, sy = (W - 630) // 2, (H - 470) // 2

    def pick_second_row(done):
        # A busy machine can miss a double click: again while the selector shows.
        for _ in range(3):
            g.move(sx + 60, sy + 10 + (F + 1) * 1 + (F + 1) // 2)
            double_click(g)
            if g.wait_until(lambda: done() or not is_selector(g.screenshot()), timeout=10):
                return
    level1_loaded = lambda: any(l.startswith("Loaded map from ") and l.endswith("level1.map")
                                for l in g.log_lines())
    pick_second_row(level1_loaded)
    check(g.wait_until(level1_loaded, timeout=30), "level1.map did not load: %s" % g.log_lines()[-5:])
    time.sleep(1.0)
    shot = g.screenshot()
    g.save_png(shot, g.file("editor_level1.png"))
    loaded = [l for l in g.log_lines() if l.startswith("Loaded map from ")][-1][len("Loaded map from "):]

    k(g, "Tab", "i")
    check(logged(g, "Minimap on"), "Tab did not show the minimap")
    time.sleep(0.8)
    shot = g.screenshot()
    g.save_png(shot, g.file("editor_minimap.png"))
    if os.environ.get("MUB_SHOTS"): g.save_png(shot, os.environ["MUB_SHOTS"] + "/editor_minimap.png")
    yellow = shot.count((255, 255, 0), (W - 260, F + 50, W - 1, F + 260), tolerance=40)
    check(yellow > 150, "no minimap frame at the top right (%d)" % yellow)

    # F2 saves in place; nothing edited, so the file is unchanged.
    path = g.file(loaded.replace("\\", "/"))
    before = open(path, "rb").read()
    k(g, "F2")
    check(logged(g, "Map saved to " + loaded), "F2 did not save in place")
    check(open(path, "rb").read() == before, "saving an unedited map changed its bytes")

    # Paint a few tiles with the selected tile 0, then Save As a new name.
    k(g, "Tab")
    g.move(300, 400)
    g.xdo("mousedown", "1")
    for x in range(300, 460, 8):
        g.move(x, 400)
    g.xdo("mouseup", "1")
    time.sleep(0.5)
    save_as(g, "mine")
    mine = g.file("base/maps/mine.map")
    check(os.path.exists(mine), "no mine.map in the maps folder")
    check(open(mine, "rb").read() != before, "the painted map saved the same bytes")

    # Save As onto an existing file asks; No keeps it.
    k(g, "a")
    check(wait_for_selector(g) is not None, "the second A did not open the file selector")
    g.type("level1")                 # beside the maps folder the name box holds: level1.map
    k(g, "Return")
    shot = g.wait_until(lambda: (lambda s: s if question(s) else None)(g.screenshot()), timeout=20)
    check(shot is not None, "no question before overwriting")
    k(g, "Escape")
    check(g.wait_until(lambda: editor_open(g.screenshot()) and not question(g.screenshot()), timeout=10),
          "No to the overwrite did not return to the editor")
    check(open(path, "rb").read() == before, "the refused overwrite changed level1.map")

    k(g, "Escape")
    check(g.wait_until(lambda: question(g.screenshot()), timeout=10), "Esc did not ask before leaving")
    k(g, "Return")
    shot = wait_for_menu(g)
    check(shot is not None, "Yes did not return to the menu")
    k(g, "Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
