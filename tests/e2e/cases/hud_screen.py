"""What a screenshot of the game in play shows in its weapon column, and
keeping shots to look at. Shared by the HUD cases."""
import os


def greenness(p):
    return p[1] - (p[0] + p[2]) / 2


def lit_box(shot, col):
    """The box (x1, y1, x2, y2) of the weapon column, which starts at row col,
    under the green highlight (alpha 128): its rows hold runs of strongly
    green pixels, which specks of grass do not."""
    def lit(x, y):
        return greenness(shot.pixel(x, y)) > 60

    def longest_run(y):
        best = n = 0
        for x in range(0, 60):
            n = n + 1 if lit(x, y) else 0
            best = max(best, n)
        return best
    rows = [y for y in range(col, col + 90) if longest_run(y) >= 6]
    if len(rows) < 3:
        return None
    cols = [x for x in range(0, 60) if sum(1 for y in rows if lit(x, y)) >= 3]
    if not cols:
        return None
    return cols[0], rows[0], cols[-1], rows[-1]


def keep(g, shot, name):
    """Keeps a screenshot as a PNG beside the test's output, to look at."""
    folder = os.path.join(os.getcwd(), "screen_shots")
    os.makedirs(folder, exist_ok=True)
    g.save_png(shot, os.path.join(folder, name + ".png"))


def console_until(g, statement, answer, timeout=10, tries=3):
    """Enters a console statement that logs `answer` when it ran; enters it
    again when a key was lost on the way (a busy machine drops some)."""
    for _ in range(tries):
        before = g.log_lines().count(answer)
        g.console(statement)
        if g.wait_until(lambda: g.log_lines().count(answer) > before, timeout=timeout):
            return True
    return False
