# Damaged tracker modules (made at build time from the sample's own files)
# are refused without harm: as the menu's music each gives the two "Did not
# load music" lines and the checker's reason, the menu still answers and
# Exit Game ends the program with 0 and writes mub3d.ini; the audio control
# panel's Load refuses each the same way, and a sound module beside them
# plays.
import os
import shutil
import time

from harness import Game, check, GAME_DIR
from menu_screen import boxes, is_menu, wait_for_menu

CORPUS = os.path.join(os.path.dirname(GAME_DIR), "audio", "fuzz-corpus", "module")
BAD = {"command32.s3m": "The module crashed the module checker",
       "flt8.mod": "The module crashed the module checker",
       "sampleflags.it": "The module ended the module checker"}
GOOD = "tiny.it"
F = 13
TITLE_BLUE = (3, 3, 255)


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def names(line, name):
    """The line says the file: as the menu names it, or by the path Load gives."""
    return line.endswith(("bad\\" + name, "bad/" + name))


def refused(g, name):
    lines = g.log_lines()
    for i in range(len(lines) - 2):
        if (lines[i].startswith("AUD_PlayMusic: Did not load music from ") and names(lines[i], name) and
                lines[i + 1] == "AUD_PlayMusic: The file type is probably invalid" and
                lines[i + 2] == "AUD_PlayMusic: " + BAD[name]):
            return True
    return False


def refusals(g, name):
    return sum(1 for l in g.log_lines() if l.startswith("AUD_PlayMusic: Did not load music from ") and names(l, name))


def game_with_fixtures(menu_music, sound):
    g = Game(sound=sound)
    bad = os.path.join(g.scratch, "base", "music", "bad")
    os.makedirs(bad)
    for name in list(BAD) + [GOOD]:
        shutil.copy(os.path.join(CORPUS, name), os.path.join(bad, name))
    ini = os.path.join(g.scratch, "base", "game", "game.ini")
    with open(ini) as f:
        text = f.read()
    with open(ini, "w") as f:
        f.write(text.replace("MenuMusic = menu.xm", "MenuMusic = bad\\" + menu_music))
    # Load starts in the folder of the fixtures.
    with open(os.path.join(g.scratch, "mub3d.ini"), "w") as f:
        f.write("[audio]\nMusicLoadPath = base\\music\\bad\\%s\n" % GOOD)
    return g


def menu_answers(g):
    """Down moves the menu's selection: the menu is alive."""
    before = g.screenshot()
    k(g, "Down")
    moved = g.wait_until(lambda: g.screenshot().data != before.data, timeout=10)
    k(g, "Up")
    return moved


def selected_item(g):
    found = boxes(g.screenshot())
    marked = [i for i, b in enumerate(found) if b[2]]
    return (len(found), marked[0]) if len(found) == 6 and len(marked) == 1 else None


def exit_game(g):
    """Exit Game, the main menu's last item, chosen with the keys."""
    wait_for_menu(g)
    at = g.wait_until(lambda: selected_item(g), timeout=10)
    check(at is not None, "no main menu with one item selected")
    k(g, *(["Down"] * (5 - at[1])))
    check(g.wait_until(lambda: selected_item(g) == (6, 5), timeout=10), "Exit Game is not selected")
    k(g, "Return")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(os.path.exists(g.file("mub3d.ini")) and "SoundVolume" in g.read("mub3d.ini"), "mub3d.ini was not written")


for menu_music in sorted(BAD):
    first = menu_music == sorted(BAD)[0]
    with game_with_fixtures(menu_music, "capture" if first else "null") as g:
        g.start("-logmessages")
        g.wait_for_window()
        wait_for_menu(g)
        check(g.wait_until(lambda: refused(g, menu_music), timeout=30),
              "%s was not refused as the menu's music: %s" % (menu_music, g.log_lines()[-6:]))
        check(menu_answers(g), "the menu does not answer after %s" % menu_music)
        if first:
            W, H = g.size
            x1, y1 = (W - 540) // 2, (H - 350) // 2
            fx, fy = (W - 630) // 2, (H - 470) // 2

            def panel_open():
                s = g.screenshot()
                return s.count(TITLE_BLUE, (x1 + 2, y1 + 2, x1 + 538, y1 + F), tolerance=20) > 400 * (F - 2)

            def selector_open():
                s = g.screenshot()
                return s.pixel(fx + 300, fy - 8)[2] > 200 and s.count(
                    (220, 220, 220), (fx + 12, fy + 60, fx + 470, fy + 300), tolerance=8) > 40000

            k(g, "Down", "Down", "Return")   # Options
            time.sleep(0.5)
            k(g, "Down", "Down", "Return")   # Audio Control Panel
            check(g.wait_until(panel_open, timeout=20), "the audio control panel did not open")
            # "..", then the files in order.
            for i, name in enumerate(sorted(BAD) + [GOOD]):
                k(g, "F3")
                check(g.wait_until(selector_open, timeout=10), "Load did not open the file selector")
                before = refusals(g, name) if name in BAD else 0
                g.move(fx + 60, fy + 10 + (F + 1) * (i + 1) + (F + 1) // 2)
                time.sleep(0.3)
                done = (lambda: refusals(g, name) > before) if name in BAD else (
                    lambda: any(l.startswith("Playing music from") and l.endswith(GOOD + "...") for l in g.log_lines()))
                for _ in range(3):   # a busy machine may miss a double click
                    for _ in range(2):
                        g.xdo("mousedown", "1")
                        time.sleep(0.09)
                        g.xdo("mouseup", "1")
                        time.sleep(0.02)
                    if g.wait_until(done, timeout=5):
                        break
                check(g.wait_until(done, timeout=20), "Load of %s had no effect: %s" % (name, g.log_lines()[-6:]))
                if name in BAD:
                    check(refused(g, name), "Load did not give the reason for %s: %s" % (name, g.log_lines()[-6:]))
                check(g.wait_until(panel_open, timeout=10), "the panel did not come back after Load of " + name)
            start = g.sound_bytes()
            check(g.wait_until(lambda: g.sound_level(start) > 300, timeout=10), GOOD + " is not heard")
            k(g, "Escape")
            check(g.wait_until(lambda: is_menu(g.screenshot()), timeout=10), "Esc did not close the panel")
            check(menu_answers(g), "the menu does not answer after the loads")
        exit_game(g)
