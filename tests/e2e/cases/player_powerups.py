# Power-ups on the sample game's first map: two placed by the script beside
# the player's start, an ammunition pick-up and a rockets pick-up while the
# rockets are full. They bob (also while the game is paused); driving over
# them takes the first once and leaves the second. Key M lists the cell
# under the player in yellow at the top of the screen.
import os
import time

from harness import Game, check
from menu_screen import boxes, is_menu, wait_for_menu

START = "void OnMapStart_Global() {"
PLACE = ('  SC_AddPowerUp(AmmoPowerUp, 180, 112);\n'
         '  SC_AddPowerUp(SC_GetPowerUpNumber("Shells"), 260, 112);\n'
         '  SC_GiveItem("Rocket", 40 - SC_GetItemCount("Rocket"));')
FIRE = "void OnFireWeapon(int weapon, float x, float y, float z, float yaw, float pitch, int owner) {"
LOG = ('  if (owner == PlayerId) SC_ConsoleMessage("fired " + weapon + " bullets "'
       ' + SC_GetItemCount("Bullet") + " rockets " + SC_GetItemCount("Rocket"));')


def changed(a, b, box):
    x1, y1, x2, y2 = box
    return sum(1 for y in range(y1, y2 + 1, 2) for x in range(x1, x2 + 1, 2) if a.pixel(x, y) != b.pixel(x, y))


with Game() as g:
    script = g.file(os.path.join("base", "game", "game.c"))
    with open(script) as f:
        text = f.read()
    check(START in text and FIRE in text, "the sample script lacks its map start or fire event")
    with open(script, "w") as f:
        f.write(text.replace(START, START + "\n" + PLACE).replace(FIRE, FIRE + "\n" + LOG))

    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    time.sleep(2)
    W, H = g.size

    # Drive right over both and back again.
    g.hold("Right", 2.5)
    g.hold("Left", 2.5)
    time.sleep(0.5)
    lines = g.log_lines()
    check(lines.count("Ammo") == 1, "the ammunition was taken %d times" % lines.count("Ammo"))
    check("Shells" not in lines, "full rockets took the shells")
    # Paused, nothing moves but the power-ups, which bob; the shells lie
    # right of the player.
    g.key("p")
    time.sleep(0.5)
    a = g.screenshot("paused1")
    time.sleep(0.4)
    b = g.screenshot("paused2")
    right = (W // 2 + 20, H // 4, W - 40, H * 3 // 4)
    left = (40, H // 4, W // 2 - 120, H * 3 // 4)
    check(changed(a, b, right) > 5, "no power-up moves right of the player")
    g.key("p")
    time.sleep(0.5)

    # Key M held: the cell listing in yellow at the top.
    top = (400, 8, 700, 60)
    without = g.screenshot()
    g.xdo("keydown", "m")
    time.sleep(0.4)
    held = g.screenshot("cellinfo")
    g.xdo("keyup", "m")
    check(held.count((255, 255, 0), top, tolerance=60) > 30, "no cell listing while M is held")
    check(without.count((255, 255, 0), top, tolerance=60) < held.count((255, 255, 0), top, tolerance=60) // 4,
          "yellow text without M")

    # 200 bullets at the start and 75 more: the first shot leaves 274.
    g.key("Control_L", delay_ms=30)
    time.sleep(0.5)
    fired = [t for t in g.log_lines() if t.startswith("fired ")]
    check(fired and fired[0] == "fired 1 bullets 274 rockets 40", "shots %s" % fired[:2])
    check(g.running(), "the game ended")

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
