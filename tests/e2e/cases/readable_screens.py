# What a new player reads and aims with, measured on screenshots: the status
# screen at start-up in the tiny font (2.5 times the standard size), the main
# menu's header "Main" in the small font (1.25 times), the options dialog's
# number box and a script's text box with Ok and Cancel clear of the field and
# its count, the HUD's hit points in legible digits at full health and after
# damage, a distinct icon for each weapon held, and the aim ring of mouse look.
import time

from harness import Game, check
from hud_screen import console_until, keep, lit_box
from menu_screen import is_menu, wait_for_menu

PLAYER = "SC_GetPlayerObjectId()"
# The standard font's capitals are 8 pixels high; the small font draws them
# 10 high, the tiny font 20.
CAPS = 8


def ink(img, box, is_ink):
    """The letters in box (x1, y1, x2, y2): the column runs that hold ink, and
    the first and last rows with ink (None without any)."""
    x1, y1, x2, y2 = box
    cols = [x for x in range(x1, x2 + 1) if any(is_ink(img.pixel(x, y)) for y in range(y1, y2 + 1))]
    rows = [y for y in range(y1, y2 + 1) if any(is_ink(img.pixel(x, y)) for x in range(x1, x2 + 1))]
    runs = []
    for x in cols:
        if runs and x == runs[-1][1] + 1:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs, ((rows[0], rows[-1]) if rows else None)


def light(p):
    return min(p) > 140


def input_box_layout(shot):
    """Rows of the text input window at (20, 20): its white field, the count
    line under it and the top edge of Ok and Cancel."""
    field = [y for y in range(20, 400) if shot.count((255, 255, 255), (40, y, 330, y)) > 200]
    check(field, "no edit field in the input box")
    top, bottom = field[0], field[-1]
    check(bottom - top < 20, "the field is not one line: rows %d to %d" % (top, bottom))
    count = [y for y in range(bottom + 2, bottom + 40)
             if any(max(shot.pixel(x, y)) < 80 for x in range(40, 330))]
    check(count, "no character count under the field")
    count = [y for y in count if y - count[0] <= count.index(y)]  # its first run of rows only
    edges = [y for y in range(top, 400) if shot.count((211, 211, 211), (20, y, 700, y), tolerance=4) > 50]
    check(edges, "no Ok and Cancel buttons")
    return (top, bottom), (count[0], count[-1]), edges[0]


def check_input_box(shot, name):
    (top, bottom), (c1, c2), buttons = input_box_layout(shot)
    check(buttons > c2 and buttons > bottom,
          "%s: the buttons (from row %d) cover the field (%d-%d) or its count (%d-%d)"
          % (name, buttons, top, bottom, c1, c2))
    # Nothing of a button over the field: its rows are white but for the text.
    whites = [shot.count((255, 255, 255), (40, y, 330, y)) for y in range(top, bottom + 1)]
    check(min(whites) > max(whites) - 40, "%s: the field is covered: %s" % (name, whites))


def mean(shot, box):
    x1, y1, x2, y2 = box
    px = [shot.pixel(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]
    return tuple(sum(p[k] for p in px) / len(px) for k in range(3))


def hit_points(g, shot, name):
    W, H = g.size
    runs, rows = ink(shot, (66, H - 70, 220, H - 30), light)
    check(rows is not None, "%s: no hit points beside the health image" % name)
    height = rows[1] - rows[0] + 1
    check(abs(height - 2.5 * CAPS) <= 2, "%s: digits %d pixels high, not about %d" % (name, height, 2.5 * CAPS))
    return len(runs)


# Loading is over in a moment: the game is stopped after each frame it shows
# until the status screen has been seen.
with Game(frame_step=True) as g:
    g.start("-LogMessages")
    g.wait_frame()
    g.wait_for_window(timeout=60)
    W, H = g.size

    # The status screen: one line on black in the tiny font, centred.
    def status():
        s = g.screenshot()
        if s.count((0, 0, 0), (0, 0, W - 1, 60)) < W * 60 * 0.95:
            return None
        runs, rows = ink(s, (0, H // 2 - 40, W - 1, H // 2 + 40), lambda p: min(p) > 100)
        return (s, runs, rows) if rows else None
    seen = None
    for frame in range(40):
        seen = status()
        if seen or is_menu(g.screenshot()):
            break
        g.next_frame()
        g.wait_frame()
    g.run_free()
    check(seen is not None, "no status screen among the %d frames before the menu" % (frame + 1))
    shot, runs, rows = seen
    keep(g, shot, "status")
    height = rows[1] - rows[0] + 1
    check(2.5 * CAPS - 2 <= height <= 2.5 * (CAPS + 2) + 2,
          "the status line is %d pixels high, not the tiny font's" % height)
    middle = (runs[0][0] + runs[-1][1]) / 2
    check(abs(middle - W / 2) <= 3, "the status line is not centred: middle %s of %d" % (middle, W))
    check(len(runs) >= 6, "the status line has %d letters" % len(runs))

    # The main menu's header: "Main", four letters of the small font.
    wait_for_menu(g)
    shot = g.screenshot("menu")
    keep(g, shot, "main_menu")
    runs, rows = ink(shot, (10, 2, 200, 28), lambda p: p[0] > 60)
    check(rows is not None and abs((rows[1] - rows[0] + 1) - 1.25 * CAPS) <= 1,
          "the header is not in the small font: rows %s" % (rows,))
    check(len(runs) == 4, "the header has %d letters, not the 4 of \"Main\": %s" % (len(runs), runs))

    # The options dialog's number box: field and count clear of the buttons.
    g.key("Down", "Down", "Return")
    time.sleep(0.5)
    g.key("Return")
    check(g.wait_until(lambda: not is_menu(g.screenshot()), timeout=20), "the options dialog did not open")
    time.sleep(0.5)
    g.click(100, 146)                 # open "Game"
    time.sleep(0.5)
    g.click(300, 197)                 # "Mouse Sensitivity" asks for a number
    time.sleep(0.8)
    g.type("12")
    time.sleep(0.5)
    shot = g.screenshot("number_box")
    keep(g, shot, "number_box")
    check_input_box(shot, "the number box")
    g.key("Escape")                   # cancelled: the value stays
    time.sleep(0.8)
    g.move(W - 5, H // 2)
    g.key("Return")                   # Done
    check(g.wait_until(lambda: is_menu(g.screenshot()), timeout=20), "Done did not close the dialog")

    # New Game; the enemies hold their fire, so the counts below are exact.
    time.sleep(0.5)
    g.key("Up", "Up")
    time.sleep(0.5)
    g.key("Return")
    check(g.wait_until(lambda: "First Landing" in g.log_lines(), timeout=40), "the first map did not start")
    time.sleep(1.0)
    check(console_until(g, 'for (int i = 1; i <= 6; i++) SC_SetObjectNoAttack(i, 1); SC_ConsoleMessage("held");',
                        "held"), "the enemies did not hold their fire")
    g.move(W - 5, H - 5)
    g.hold("Down", 0.3)               # ends the fly-over
    time.sleep(1.5)

    # Full health: "100", three digits of the tiny font's size.
    shot = g.screenshot("hud_full")
    keep(g, shot, "hud_full")
    check(hit_points(g, shot, "full health") == 3, "the hit points at full health are not three digits")

    # A script's text box, as the game shows it over play.
    g.console('string s = "Rover"; if (SC_StringInputBox(s, 20, "Your call sign") == 1) '
              'SC_ConsoleMessage("call sign " + s);')
    time.sleep(1.0)
    shot = g.screenshot("text_box")
    keep(g, shot, "text_box")
    check_input_box(shot, "the text box")
    g.type("7")
    g.key("Return")
    check(g.wait_until(lambda: "call sign Rover7" in g.log_lines(), timeout=10), "the text box did not answer")

    # Each weapon held has an icon of its own: select each in turn and find
    # the highlighted box.
    col = H // 6
    check(console_until(g, 'SC_GiveItem("Laser Gun", 1); SC_ConsoleMessage("given");', "given"),
          "the laser gun was not given")
    time.sleep(0.5)
    boxes, shots = [], []
    for step in range(3):
        if step:
            g.key("2")
        time.sleep(0.5)
        s = g.screenshot()
        b = lit_box(s, col)
        check(b is not None, "no highlighted icon for weapon %d" % step)
        boxes.append(b)
        shots.append(s)
    keep(g, shots[2], "weapon_column")
    for a in range(3):
        for b in range(a + 1, 3):
            check(boxes[a][3] < boxes[b][1], "icons %d and %d overlap: %s %s" % (a, b, boxes[a], boxes[b]))
            # Seen unhighlighted, on the same shot.
            other = shots[3 - a - b]
            size_a = (boxes[a][2] - boxes[a][0], boxes[a][3] - boxes[a][1])
            size_b = (boxes[b][2] - boxes[b][0], boxes[b][3] - boxes[b][1])
            ma, mb = mean(other, boxes[a]), mean(other, boxes[b])
            check(size_a != size_b or max(abs(ma[k] - mb[k]) for k in range(3)) > 12,
                  "icons %d and %d look alike: %s %s %s %s" % (a, b, size_a, size_b, ma, mb))
    check(not any("No suitable HUD icon" in l and "item default" not in l for l in g.log_lines()),
          "an item went without its icon")
    g.key("1", "1")

    # After damage: 60 points off leaves "40", two digits, and the hurt image.
    check(console_until(g, 'SC_SetObjectCoords(%s, 320, 320, true); SC_ConsoleMessage("moved");' % PLAYER,
                        "moved"), "the player's object was not moved")
    time.sleep(0.5)                   # the next tick files it in the grid where it now stands
    check(console_until(g, 'SC_ApplyDamageToArea(320, 10, 320, 30, 60, 0); '
                        'SC_ConsoleMessage("hits " + SC_GetObjectHits(%s));' % PLAYER, "hits 40"),
          "the damage did not take 60 hit points: %s" % g.log_lines()[-3:])
    time.sleep(1.5)                   # the red flash is over
    shot = g.screenshot("hud_damaged")
    keep(g, shot, "hud_damaged")
    check(hit_points(g, shot, "after damage") == 2, "the hit points after damage are not two digits")
    hurt = shot.count((240, 200, 40), (2, H - 97, 70, H - 1), tolerance=30)
    check(hurt > 200, "no hurt health image (%d yellow pixels)" % hurt)

    # Mouse look: the aim ring round the pointer, its middle open.
    x0, y0 = W // 2 + 160, H // 2 - 120
    g.move(x0, y0)
    g.xdo("mousedown", "3")
    time.sleep(0.8)
    shot = g.screenshot("aim")
    g.xdo("mouseup", "3")
    keep(g, shot, "aim")

    def aim_green(p):
        return p[1] > 180 and p[1] - p[0] > 100 and p[1] - p[2] > 60
    ring = sum(1 for y in range(y0 - 16, y0 + 16) for x in range(x0 - 16, x0 + 16) if aim_green(shot.pixel(x, y)))
    hole = sum(1 for y in range(y0 - 3, y0 + 3) for x in range(x0 - 3, x0 + 3) if aim_green(shot.pixel(x, y)))
    check(ring > 200, "the aim shows %d green pixels round the pointer" % ring)
    check(hole == 0, "the aim's middle is not open (%d green pixels)" % hole)
    for dx, dy in ((-14, 0), (13, 0), (0, -14), (0, 13)):
        check(aim_green(shot.pixel(x0 + dx, y0 + dy)), "no arm of the aim at %+d, %+d" % (dx, dy))

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
