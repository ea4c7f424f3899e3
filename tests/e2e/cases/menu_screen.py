"""What a screenshot of a menu shows: the item boxes down the left, their
icons and labels, the header band and the logo. Shared by the menu cases."""
import os

from harness import check

MENU_COLOUR = (24, 40, 72)  # the sample game's MenuBackCol


def near(p, q, tolerance=12):
    return all(abs(p[k] - q[k]) <= tolerance for k in range(3))


def blend(src, alpha, dst=MENU_COLOUR):
    return tuple((src[k] * alpha + dst[k] * (255 - alpha)) // 255 for k in range(3))


WHITE_BOX = blend((255, 255, 255), 96)
BLUE_BOX = blend((0, 0, 255), 96)


def is_menu(shot):
    """True when most of the screen is the menu colour."""
    step = 8
    n = total = 0
    for y in range(0, shot.height, step):
        for x in range(0, shot.width, step):
            total += 1
            n += shot.pixel(x, y) == MENU_COLOUR
    return n > total * 0.4


def boxes(shot, x=17):
    """The item boxes down column x: (top, bottom, selected) each."""
    found, start, kind = [], None, None
    for y in range(shot.height):
        p = shot.pixel(x, y)
        k = "white" if near(p, WHITE_BOX) else "blue" if near(p, BLUE_BOX) else None
        if k != kind:
            if kind is not None and y - start > 20:
                found.append((start, y - 1, kind == "blue"))
            start, kind = y, k
    return found


def check_menu(shot, items, name):
    """The menu has `items` boxes, the first one selected, each with an icon
    and a label, under the header band, with the logo at the bottom right."""
    w, h = shot.width, shot.height
    found = boxes(shot)
    check(len(found) == items, "%s: %d item boxes, not %d: %s" % (name, len(found), items, found))
    check([b[2] for b in found] == [True] + [False] * (items - 1),
          "%s: the selection is not on the first item: %s" % (name, found))
    for top, bottom, selected in found:
        mid = (top + bottom) // 2
        box = shot.pixel(17, mid)
        # The icon: a 32-pixel picture at x 20, not the box's colour.
        icon = sum(1 for y in range(mid - 12, mid + 12) for x in range(20, 52)
                   if not near(shot.pixel(x, y), box, 6))
        check(icon > 60, "%s: no icon in the box at y %d (%d pixels)" % (name, top, icon))
        # The label: black on white boxes, white on the selected one.
        ink = (255, 255, 255) if selected else (0, 0, 0)
        label = sum(1 for y in range(top, bottom + 1) for x in range(55, 330)
                    if near(shot.pixel(x, y), ink, 100) and not near(shot.pixel(x, y), box, 40))
        check(label > 40, "%s: no label in the box at y %d (%d pixels)" % (name, top, label))
    # The header band above the items, blue at half strength.
    check(near(shot.pixel(w // 2, 10), blend((0, 0, 255), 128)),
          "%s: no header band: %s" % (name, shot.pixel(w // 2, 10)))
    check_logo(shot, name)


def check_logo(shot, name):
    """The menu background image, a third of the width, above the strip."""
    w, h = shot.width, shot.height
    bw = w // 3
    t = int(0.4 * bw)
    x1, y1, x2, y2 = w - bw + 4, h - t - 51 + 4, w - 4, h - 55
    # The sample image: a dark blue gradient with a lighter grid, none of it the menu colour.
    pixels = [shot.pixel(x, y) for y in range(y1, y2, 3) for x in range(x1, x2, 3)]
    ours = sum(1 for p in pixels if p[0] in range(8, 33) and p[2] > p[1] > p[0])
    check(ours > len(pixels) * 0.8, "%s: the logo is not at the bottom right (%d of %d)"
          % (name, ours, len(pixels)))
    check(shot.pixel(w - bw - 6, (y1 + y2) // 2) == MENU_COLOUR, "%s: the logo is too wide" % name)


def centre_changes(g, tries=5):
    """Two looks at the middle of the screen differ: the model turns."""
    box = (g.size[0] // 2 - 90, g.size[1] // 2 - 90, g.size[0] // 2 + 90, g.size[1] // 2 + 60)
    first = g.screenshot()
    for _ in range(tries):
        g.wait_until(lambda: False, timeout=0.4)
        second = g.screenshot()
        changed = sum(1 for y in range(box[1], box[3], 2) for x in range(box[0], box[2], 2)
                      if first.pixel(x, y) != second.pixel(x, y))
        if changed > 20:
            return first
    return None


def keep(g, shot, name):
    """Keeps a screenshot as a PNG beside the test's output."""
    folder = os.path.join(os.getcwd(), "menu_shots")
    os.makedirs(folder, exist_ok=True)
    g.save_png(shot, os.path.join(folder, name + ".png"))


def wait_for_menu(g, timeout=40):
    shot = g.wait_until(lambda: (lambda s: s if is_menu(s) and boxes(s) else None)(g.screenshot()),
                        timeout=timeout, step=0.5)
    check(shot is not None, "the menu did not show")
    return shot
