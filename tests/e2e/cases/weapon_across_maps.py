# The laser gun is the first map's reward: it lies under the flag once the
# compound is clear, and picking it up adds its icon to the weapon column.
# Finishing the map with the laser selected, the second map takes the laser
# back (its item resets): the HUD then shows the machine gun selected, with
# its ammunition, and Ctrl fires the machine gun and never the laser. The game
# script is the sample's, with one line more that logs each of the player's
# fire events as the script receives it.
import os
import time

from harness import Game, check
from hud_screen import console_until, keep, lit_box
from menu_screen import wait_for_menu

FIRE = "void OnFireWeapon(int weapon, float x, float y, float z, float yaw, float pitch, int owner) {"
LOG = '  if (owner == PlayerId) SC_ConsoleMessage("fired " + weapon);'
PLAYER = "SC_GetPlayerObjectId()"
GUN, LASER = 1, 3   # weapon type numbers of the sample (0 is the built-in one)


def fired(lines):
    return [int(t.split()[1]) for t in lines if t.startswith("fired ")]


def logged(g, text, timeout=30):
    return g.wait_until(lambda: text in g.log_lines(), timeout=timeout)


with Game() as g:
    script = g.file(os.path.join("base", "game", "game.c"))
    with open(script) as f:
        text = f.read()
    check(FIRE in text, "the sample script has no OnFireWeapon")
    with open(script, "w") as f:
        f.write(text.replace(FIRE, FIRE + "\n" + LOG))

    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(logged(g, "Compiled base\\maps\\level1.c", timeout=40), "the first map did not start")
    W, H = g.size
    col = H // 6
    time.sleep(1.0)

    # The compound cleared: the laser gun lies under the flag; drive onto it.
    check(console_until(g, "god", "God mode on"), "no god mode")
    check(console_until(g, "SC_SetObjectHits(3, 0); SC_SetObjectHits(4, 0); SC_SetObjectHits(5, 0);",
                        "The compound is clear. Return to the landing pad!"), "the compound was not cleared")
    check(console_until(g, 'SC_SetObjectCoords(%s, 1620, 400, true); SC_ConsoleMessage("moved");' % PLAYER,
                        "moved"), "the player's object was not moved to the laser gun")
    g.hold("Right", 0.5)
    check(logged(g, "Laser Gun", timeout=10), "the laser gun was not picked up")
    g.move(W - 5, H - 5)
    time.sleep(0.5)

    # Its icon is the third of the column; select it and fire it.
    g.key("2", "2")
    time.sleep(0.5)
    shot = g.screenshot()
    keep(g, shot, "laser_selected")
    laser_box = lit_box(shot, col)
    check(laser_box is not None and laser_box[1] > col + 20,
          "the laser is not highlighted below the other weapons: %s" % (laser_box,))
    g.hold("Control_L", 0.6)
    time.sleep(0.5)
    check(fired(g.log_lines())[-1:] == [LASER], "Ctrl did not fire the laser: %s" % fired(g.log_lines())[-5:])

    # Back onto the landing pad with the laser still selected.
    check(console_until(g, 'SC_SetObjectCoords(%s, 128, 128, true); SC_ConsoleMessage("moved");' % PLAYER,
                        "moved"), "the player's object was not moved to the pad")
    g.hold("Right", 0.2)
    check(logged(g, "First Landing complete."), "the pad did not end the map")
    check(logged(g, "Compiled base\\maps\\level2.c"), "the second map did not start")
    start = len(g.log_lines())
    time.sleep(1.5)

    # The laser went with the first map: the machine gun is selected, first
    # in the column, and the weapon panel shows it with its bullets.
    shot = g.screenshot()
    keep(g, shot, "second_map")
    box = lit_box(shot, col)
    check(box is not None and box[1] < col + 11, "the machine gun is not highlighted: %s" % (box,))
    panel = (W // 2 + 20, H - 80, W // 2 + 200, H - 25)
    check(shot.count((255, 255, 255), panel, tolerance=40) > 40, "no weapon panel for the machine gun")

    # Ctrl fires the machine gun, and only it.
    g.hold("Control_L", 1.0)
    time.sleep(0.5)
    shots = fired(g.log_lines()[start:])
    check(len(shots) >= 3, "Ctrl fired %d shots in the second map" % len(shots))
    check(set(shots) == {GUN}, "the second map fired %s" % shots)

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
