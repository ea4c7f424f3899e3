# The game comes up full screen (a window under Xvfb), shows the toolkit's
# text, box, panel and cursor over the cleared screen, and Esc ends it with 0.
from harness import Game, check


def close(p, colour, tolerance=90):
    return all(abs(p[k] - colour[k]) <= tolerance for k in range(3)) and p != (129, 162, 255)


with Game() as g:
    g.start()
    g.wait_for_window()
    def pointer_shown():
        g.move(700, 500)
        return g.screenshot().count((255, 255, 255), (700, 500, 710, 512)) > 10
    g.wait_until(pointer_shown, timeout=15)
    shot = g.wait_until(lambda: (lambda s: s if s.count((129, 162, 255), (0, 0, 1023, 767)) > 200000 else None)(g.screenshot()), timeout=30)
    check(shot is not None, "the screen was not cleared to the menu colour")
    check(shot.count((147, 147, 147), (41, 131, 239, 229)) > 190 * 90, "no filled bevelled box")
    check(shot.count((3, 3, 255), (300, 130, 600, 145)) > 200, "no panel title bar")
    # Three lines of text in three sizes: each line's coloured pixels.
    widths = []
    for colour, box in (((255, 255, 255), (30, 35, 700, 65)), ((255, 255, 0), (30, 66, 700, 92)),
                        ((0, 255, 0), (30, 93, 700, 120))):
        xs = [x for x in range(box[0], box[2] + 1) for y in range(box[1], box[3] + 1)
              if close(shot.pixel(x, y), colour)]
        check(xs, "no text in colour %s" % (colour,))
        widths.append(max(xs) - min(xs))
    check(widths[0] > widths[1] > widths[2], "the three fonts are not of falling size: %s" % widths)
    # The arrow cursor at the pointer.
    check(shot.count((255, 255, 255), (700, 500, 710, 512)) > 10, "no arrow cursor at the pointer")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
