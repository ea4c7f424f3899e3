# Enter on the menu starts the first map of the list; in play the minimap
# cycles with Tab, F switches to first person and back, P pauses, F8 shows
# the performance panel whose switches take effect, F4 opens the options
# dialog, and Esc ends the map and returns to the menu.
import time

from harness import Game, check
from menu_screen import wait_for_menu

SKY = (87, 140, 255)          # the clear colour 0.34, 0.55, 1.0
YELLOW = (255, 255, 0)
LIGHT_BLUE = (129, 162, 255)  # the options dialog's screen


def changed(a, b, box=None):
    """Pixels that differ between two shots inside box (x1, y1, x2, y2)."""
    x1, y1, x2, y2 = box or (0, 0, a.width - 1, a.height - 1)
    n = 0
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if a.pixel(x, y) != b.pixel(x, y):
                n += 1
    return n


def settle(seconds=0.6):
    time.sleep(seconds)


def is_title(p):
    # The title bar's blue (3, 3, 255), drawn at alpha 192 over the scene.
    return p[2] > 200 and p[0] < 70 and p[1] < 80


def panel_row_y(shot, row):
    """Screen y of the middle of panel row (0 = "Show FPS"), from the height of
    the title bar's fill."""
    top = 16
    fill = [y for y in range(top, top + 60) if is_title(shot.pixel(305, y))]
    check(fill, "the performance panel's title bar is not shown")
    step = len(fill) + 1          # one row of the panel
    return top + step * (row + 1) + step // 2


with Game() as g:
    g.start("-LogMessages")
    g.wait_for_window()
    menu = wait_for_menu(g)  # keys before the menu is up are lost
    W, H = g.size
    centre = (W // 2 - 40, H // 2 - 40, W // 2 + 40, H // 2 + 40)

    g.key("Return")
    check(g.wait_until(lambda: "First Landing" in g.log_lines(), timeout=40),
          "the first map did not start: %s" % g.log_lines()[-5:])
    # The map opens with a fly-over; driving off the landing pad ends it and
    # the camera comes back to the player's object.
    settle(1.0)
    g.move(W - 5, H - 5)  # the pointer off the player's object and its label
    g.hold("Down", 0.3)
    settle(1.5)
    top = g.screenshot("top")
    check(changed(menu, top) > W * H // 2, "the game view did not replace the menu")
    check(top.count(SKY, tolerance=3) < W * H * 3 // 4, "the terrain is not drawn")

    # Tab: on, on (transparent), off, each with its line; the minimap's yellow
    # frame sits in the top right corner while it shows.
    corner = (W - 120, 0, W - 1, 80)
    frames = []
    for _ in range(3):
        g.key("Tab")
        settle()
        frames.append(g.screenshot().count(YELLOW, corner, tolerance=40))
    lines = g.log_lines()
    modes = [l for l in lines if l.startswith("Minimap")]
    check(modes == ["Minimap on", "Minimap on (transparent mode)", "Minimap off"],
          "minimap lines: %s" % modes)
    check(frames[0] > 100 and frames[2] < frames[0] // 4, "minimap frame pixels: %s" % frames)

    # F: first person looks out towards the horizon, F again back down.
    g.key("f")
    settle(1.0)
    fp = g.screenshot("firstperson")
    g.key("f")
    settle(1.0)
    back = g.screenshot("topdown")
    g.move(W - 5, H - 5)  # first person put the pointer in the middle
    settle()
    lines = g.log_lines()
    check("First person mode on" in lines and "First person mode off" in lines,
          "first-person lines: %s" % lines[-6:])
    check(changed(fp, back) > W * H // 4, "first person looked like the top-down view")

    # P: the pause image over the middle of the screen, P again removes it.
    before = g.screenshot("before_pause")
    g.key("p")
    settle()
    paused = g.screenshot("paused")
    g.key("p")
    settle()
    resumed = g.screenshot("resumed")
    check(changed(before, paused, centre) > 2000, "no pause image in the middle of the screen")
    check(changed(before, resumed, centre) < changed(before, paused, centre) // 4,
          "the pause image stayed after P")

    # F8: the performance panel; its rows switch parts of the drawing.
    g.key("F8")
    settle()
    shown = g.screenshot("panel")

    def click_row(row):
        g.click(60, panel_row_y(shown, row))
        g.move(W - 5, H - 5)  # the pointer out of the way
        settle(0.8)
        return g.screenshot()

    base = g.screenshot("panel_base")
    no_objects = click_row(1)            # "Draw Objects"
    check(changed(base, no_objects, centre) > 100,
          "the player's object in the middle stayed with Draw Objects off")
    objects_back = click_row(1)
    check(changed(base, objects_back, centre) < changed(base, no_objects, centre) // 4,
          "Draw Objects on did not bring the objects back")

    sky_before = base.count(SKY, tolerance=3)
    no_terrain = click_row(2)            # "Draw Terrain"
    check(no_terrain.count(SKY, tolerance=3) > sky_before + W * H // 4,
          "the terrain stayed with Draw Terrain off")
    click_row(2)

    wire = click_row(9)                  # "Wireframe"
    check(wire.count(SKY, tolerance=3) > sky_before + W * H // 4,
          "Wireframe did not show the scene as lines")
    solid = click_row(9)
    check(solid.count(SKY, tolerance=3) < sky_before + W * H // 20, "Wireframe off stayed lines")
    g.key("F8")
    settle()
    hidden = g.screenshot("panel_hidden")
    check(not any(is_title(hidden.pixel(305, y)) for y in range(16, 34)),
          "F8 did not hide the panel")

    # F4: the options dialog, closed with its Done key.
    g.key("F4")
    settle(1.0)
    dialog = g.screenshot("options")
    check(dialog.count(LIGHT_BLUE, tolerance=2) > W * H // 3, "the options dialog did not open")
    g.key("Return")
    settle(1.0)
    after = g.screenshot("after_options")
    check(after.count(LIGHT_BLUE, tolerance=2) < W * H // 10, "the options dialog stayed open")

    # Esc: back to the menu, then Esc leaves the program.
    g.key("Escape")
    settle(1.5)
    again = g.screenshot("menu_again")
    menu_box = (15, 20, 335, 260)
    check(changed(menu, again, menu_box) < 2000, "Esc did not return to the menu")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
