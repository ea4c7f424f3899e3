# The credits from the main menu, as a player sees and hears them: the
# player's model turning behind the picture, the first line sliding in from
# the right, the next sections in order, the credits tune from 115 seconds
# in; keys other than Esc change nothing and do not reach the menu; Esc
# brings the menu back with its tune from the beginning.
import math
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

RATE = 44100 * 4      # bytes of captured sound a second: 16-bit stereo
MENU_TUNE = "Playing music from base\\music\\menu.xm..."
CREDITS_TUNE = "Playing music from base\\music\\ramagard.s3m..."


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / len(samples)) if samples else 0.0


def profile(g, start, seconds, window=0.1):
    """The loudness of the captured sound in windows from byte start on."""
    step = int(RATE * window) // 4 * 4
    return [rms(g.sound_samples(start + i * step, start + (i + 1) * step))
            for i in range(int(seconds / window))]


def wait_sound(g, start, seconds, timeout=90):
    check(g.wait_until(lambda: g.sound_bytes() >= start + int(RATE * seconds), timeout=timeout, step=0.5),
          "less than %.0f s of sound after the mark" % seconds)


def mark_at(g, text, times):
    """The captured sound's length when the log shows text for the given time."""
    check(g.wait_until(lambda: count(g, text) >= times, timeout=30, step=0.05), "no '%s'" % text)
    return g.sound_bytes()


def ink(p):
    """Text, white and smoothed at its edges, over the dark box."""
    return sum(p) > 300


class Layout:
    """Where the credits draw on this screen: the heading from h/2 down, the
    lines under it, the dark box from h/2 - 5 over the whole width. Works out
    the rows from what is drawn, whatever the fonts' sizes."""

    def __init__(self, w, h):
        self.w, self.h = w, h

    def bands(self, shot, x0, x1):
        """The runs of rows with text between x0 and x1: (first, last) each."""
        found, start = [], None
        for y in range(self.h // 2 - 2, self.h // 2 + 140):
            on = any(ink(shot.pixel(x, y)) for x in range(x0, x1))
            if on and start is None:
                start = y
            elif not on and start is not None:
                found.append((start, y - 1))
                start = None
        return found

    def heading(self, shot):
        """The heading's ink: (leftmost, rightmost) x, or None."""
        rows = self.bands(shot, 5, self.w // 2)
        if not rows or rows[0][0] > self.h // 2 + 1:
            return None
        xs = [x for y in range(rows[0][0], rows[0][1] + 1) for x in range(0, self.w // 2)
              if ink(shot.pixel(x, y))]
        return (min(xs), max(xs))

    def first_line(self, shot):
        """The leftmost ink under the heading, across the whole width: the
        first line on its way in or arrived; None when not yet in sight."""
        rows = self.bands(shot, 5, self.w // 2)
        if not rows:
            return None
        xs = [x for y in range(rows[0][1] + 4, self.h // 2 + 60) for x in range(self.w)
              if ink(shot.pixel(x, y))]
        return min(xs) if xs else None

    def text_rows(self, shot):
        """How many bands of text run down from the heading at the left."""
        return len(self.bands(shot, 5, 200))


def is_credits(lay, shot):
    dark = sum(1 for x in range(0, lay.w, 16) if sum(shot.pixel(x, lay.h // 2 + 2)) < 60)
    return dark > lay.w // 16 * 0.9 and not is_menu(shot)


def model_turns(g, lay, bottom):
    """The area under the text box changes between two looks."""
    box = (lay.w // 2 - 150, bottom + 8, lay.w // 2 + 150, min(lay.h - 20, bottom + 200))
    first = g.screenshot()
    for _ in range(6):
        time.sleep(0.4)
        second = g.screenshot()
        changed = sum(1 for y in range(box[1], box[3], 2) for x in range(box[0], box[2], 2)
                      if first.pixel(x, y) != second.pixel(x, y))
        if changed > 40:
            return True
    return False


with Game(sound="capture") as g:
    g.start("-logmessages")
    g.wait_for_window()
    menu_start = mark_at(g, MENU_TUNE, 1)
    wait_for_menu(g)
    lay = Layout(*g.size)

    g.key("Down", "Down", "Down", "Down", delay_ms=150)   # "Credits"
    time.sleep(0.3)
    g.key("Return", delay_ms=150)
    credits_start = mark_at(g, CREDITS_TUNE, 1)

    # The first line slides in from the right and stops near the left edge.
    positions = []
    end = time.time() + 15
    while time.time() < end:
        s = g.screenshot()
        if is_credits(lay, s):
            line = lay.first_line(s)
            positions.append(line)
            if line is not None and line < 20:
                break
    seen = [p for p in positions if p is not None]
    check(seen and seen[-1] < 20, "the first line did not arrive at the left: %s" % positions)
    check(any(p > lay.w // 3 for p in seen),
          "the first line was never seen on its way in: %s" % positions)
    shot = g.screenshot("credits_first")
    g.save_png(shot, g.file("credits_first.png"))
    check(is_credits(lay, shot), "the credits are not shown")
    first_heading = lay.heading(shot)
    check(first_heading is not None and abs(first_heading[0] - 10) <= 2, "no heading at x 10: %s" % (first_heading,))
    check(lay.text_rows(shot) == 2, "not the heading and one line: %d rows" % lay.text_rows(shot))
    check(model_turns(g, lay, lay.h // 2 + 60), "the model does not turn under the picture")

    # Keys other than Esc change nothing.
    g.key("space", "Return", "a", "Up", "Down", "Return", delay_ms=150)
    time.sleep(0.5)
    check(is_credits(lay, g.screenshot()), "a key other than Esc left the credits")

    # The sections in order: headings ever wider ("Mub 3D", "Game Created by",
    # "Allegro Game Library") with one line each, then "Music" with two.
    sections = [[first_heading[1] - first_heading[0], 2]]   # heading width, most rows seen
    end = time.time() + 60
    while time.time() < end:
        time.sleep(0.25)
        s = g.screenshot()
        h = lay.heading(s)
        if not h or not is_credits(lay, s):
            continue
        width = h[1] - h[0]
        if abs(width - sections[-1][0]) > 2:
            if len(sections) == 4:
                break
            sections.append([width, 0])
        sections[-1][1] = max(sections[-1][1], lay.text_rows(s))
    widths = [k[0] for k in sections]
    check(len(sections) == 4, "fewer than four sections came: %s" % sections)
    check(widths[0] < widths[1] < widths[2] and widths[3] < widths[1],
          "the headings did not come in order: %s" % sections)
    check([k[1] for k in sections] == [2, 2, 2, 3], "not one line each, then two: %s" % sections)

    # The credits tune from 115 s in: a loud stretch (to about 21 s), then
    # the quiet end and start of the tune. From its start it would begin quiet.
    wait_sound(g, credits_start, 34)
    loud = rms(g.sound_samples(credits_start + 2 * RATE, credits_start + 10 * RATE))
    quiet = rms(g.sound_samples(credits_start + 25 * RATE, credits_start + 32 * RATE))
    check(loud > 300, "the credits tune is not heard (%.0f)" % loud)
    check(loud > 1.2 * quiet, "the credits tune did not start 115 s in (%.0f then %.0f)" % (loud, quiet))

    # Esc: the menu, its tune again from its beginning; the keys pressed in
    # the credits did not reach it.
    g.key("Escape", delay_ms=150)
    again = mark_at(g, MENU_TUNE, 2)
    wait_for_menu(g)
    time.sleep(1.0)
    check(is_menu(g.screenshot()), "the menu did not stay")
    check(count(g, CREDITS_TUNE) == 1, "the credits ran again")
    wait_sound(g, again, 6)
    a, b = profile(g, menu_start, 6), profile(g, again, 6)
    # The two starts line up within a few windows: the log and the mark lag a little.
    best = min(sum(abs(a[i] - b[i + lag]) for i in range(40)) / max(1.0, sum(a[:40]))
               for lag in range(0, 15))
    best = min(best, min(sum(abs(a[i + lag] - b[i]) for i in range(40)) / max(1.0, sum(b[:40]))
                         for lag in range(0, 15)))
    check(best < 0.15, "the menu tune did not start from its beginning (difference %.2f)" % best)
    errors = [l for l in g.log_lines() if l.startswith(("AUD_PlayMusic", "AUD_Music_"))]
    check(not errors, "music errors: %s" % errors)

    g.key("Escape", delay_ms=150)
    check(g.wait_exit(30) == 0, "the game did not exit cleanly")
