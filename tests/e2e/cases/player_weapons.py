# The HUD of the sample game's first map, changing weapons with the keys and
# the wheel, firing with Ctrl and the left button at the weapon's interval,
# and running out of rockets. The game script is the sample's, with one line
# more that logs each of the player's fire events as the script receives it.
import os
import time

from harness import Game, check
from menu_screen import boxes, is_menu, wait_for_menu

FIRE = "void OnFireWeapon(int weapon, float x, float y, float z, float yaw, float pitch, int owner) {"
LOG = ('  if (owner == PlayerId) SC_ConsoleMessage("fired " + weapon + " " + x + " " + y + " " + z'
       ' + " " + yaw + " " + pitch + " " + owner + " bullets " + SC_GetItemCount("Bullet")'
       ' + " rockets " + SC_GetItemCount("Rocket"));')


def shots(g, weapon):
    out = []
    for t in g.log_lines():
        parts = t.split()
        if len(parts) == 12 and parts[0] == "fired" and parts[1] == str(weapon):
            out.append(parts)
    return out


def greenness(img, x, y):
    r, gr, b = img.pixel(x, y)
    return gr - (r + b) / 2


def white_pixels(img, box):
    return img.count((255, 255, 255), box, tolerance=40)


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
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    time.sleep(2)
    W, H = g.size
    col = H // 6

    def lit_rows(img):
        """Rows of the weapon column under the green highlight (alpha 128)."""
        return [y for y in range(col, col + 80)
                if sum(1 for x in range(2, 40) if greenness(img, x, y) > 60) >= 8]

    def which_lit(img):
        """0 when the first icon (the gun's, 11 pixels high) is highlighted,
        1 when a later one is."""
        rows = lit_rows(img)
        if not rows:
            return None
        return 0 if rows[0] < col + 11 else 1

    hud = g.screenshot("hud")
    # The dark strip along the bottom, with the health image (a green cross
    # on the sample's "Health_Normal"), the hit points, the weapon panel and
    # the map's title in white.
    darker = sum(1 for x in range(0, W, 4)
                 if sum(hud.pixel(x, H - 96)) < 0.8 * sum(hud.pixel(x, H - 99)))
    check(darker > 0.8 * (W // 4), "no dark strip (%d of %d columns)" % (darker, W // 4))
    check(sum(1 for x in range(2, 66) for y in range(H - 90, H - 10)
              if hud.pixel(x, y)[1] > 150 and hud.pixel(x, y)[0] < 100) > 100, "no health image")
    # The hit points are in the tiny font: a few light pixels.
    light = sum(1 for x in range(66, 100) for y in range(H - 60, H - 40) if min(hud.pixel(x, y)) > 140)
    check(light >= 3, "no hit points beside the health image")
    panel = (W // 2 + 20, H - 80, W // 2 + 200, H - 25)
    check(white_pixels(hud, panel) > 40, "no weapon name and ammunition")
    check(white_pixels(hud, (W - 200, H - 95, W - 8, H - 75)) > 20, "no map title")
    # The machine gun is selected at the start and highlighted in the column.
    check(which_lit(hud) == 0, "the first weapon is not highlighted: rows %s" % lit_rows(hud))
    rockets_icon = (W - 14, 13, W - 2, 24)

    # Key 2 selects the rocket launcher, key 1 the gun again; the wheel too.
    def highlighted():
        s = g.screenshot()
        return which_lit(s), s

    g.key("2")
    time.sleep(0.4)
    which, shot = highlighted()
    check(which == 1, "key 2 did not select the second weapon")
    check(shot.colours(panel) != hud.colours(panel), "the weapon panel did not change")
    g.key("1")
    time.sleep(0.4)
    check(highlighted()[0] == 0, "key 1 did not select the first weapon")
    g.move(W // 2, H // 3)
    g.xdo("click", "5")  # wheel down: the next weapon
    time.sleep(0.4)
    check(highlighted()[0] == 1, "the wheel did not select the next weapon")
    g.xdo("click", "4")  # wheel up: back
    time.sleep(0.4)
    check(highlighted()[0] == 0, "the wheel did not select the previous weapon")

    # Ctrl fires the gun: one bullet a shot, every 12 hundredths.
    g.hold("Control_L", 1.2)
    time.sleep(0.5)
    gun = shots(g, 1)
    check(6 <= len(gun) <= 12, "%d machine-gun shots in 1.2 s" % len(gun))
    for s in gun:
        for v in s[2:8]:
            check(float(v) == int(float(v)), "not a whole number in %s" % s)
    counts = [int(s[9]) for s in gun]
    check(counts == list(range(counts[0], counts[0] - len(counts), -1)), "bullets %s" % counts)
    # The left button fires too.
    g.xdo("mousedown", "1")
    time.sleep(0.5)
    g.xdo("mouseup", "1")
    time.sleep(0.5)
    check(len(shots(g, 1)) > len(gun), "the left button did not fire")

    # The rocket launcher has 5 rockets; after them "No Rockets for Rocket
    # Launcher" shows once while it lasts, and the rockets' icon goes.
    g.key("2")
    time.sleep(0.4)
    before = g.screenshot()
    g.hold("Control_L", 6.0)
    time.sleep(0.5)
    rockets = shots(g, 2)
    check(len(rockets) == 5, "%d rockets fired" % len(rockets))
    check([int(s[11]) for s in rockets] == [4, 3, 2, 1, 0], "rockets %s" % [s[11] for s in rockets])
    empty = [t for t in g.log_lines() if t == "No Rockets for Rocket Launcher"]
    check(len(empty) == 1, "the out-of-ammunition message came %d times" % len(empty))
    after = g.screenshot()
    check(after.colours(rockets_icon) != before.colours(rockets_icon), "the rockets' icon stayed")
    check(g.running(), "the game ended")

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
