# Every definition file counting -2,000,000,000 records: the game still
# reaches its menu with no maps, and New Game says so in a message box and
# the log; OK brings the menu back and Esc ends the program with 0.
import glob
import os
import re

from harness import Game, check
from menu_screen import check_menu, is_menu, wait_for_menu

TITLE_BLUE = (0, 0, 255)
NO_MAPS = "Game_PlayGame: No maps in list"


def box_shown(g):
    s = g.screenshot()
    w, h = s.width, s.height
    return s if s.count(TITLE_BLUE, (w // 4, h // 4, w * 3 // 4, h * 3 // 4), tolerance=8) > 1500 else None


with Game() as g:
    changed = 0
    for path in glob.glob(g.file(os.path.join("base", "game", "*.ini"))):
        with open(path) as f:
            text = f.read()
        text, n = re.subn(r"(?m)^(\w+Count)\s*=\s*\d+", r"\1 = -2000000000", text, count=1)
        changed += n
        with open(path, "w") as f:
            f.write(text)
    check(changed == 8, "expected 8 counts to change, changed %d" % changed)

    g.start("-LogMessages")
    g.wait_for_window()
    shot = wait_for_menu(g, timeout=60)
    check_menu(shot, 6, "main menu without maps")
    check("LoadData: Added 0 maps" in g.log_lines(), "no line for the empty map list: %s" % g.log_lines())

    g.key("Return")                                           # "New Game"
    shot = g.wait_until(lambda: box_shown(g), timeout=20, step=0.3)
    check(shot is not None, "New Game without maps showed no message box")
    g.save_png(shot, g.file("no_maps.png"))
    check(g.wait_until(lambda: NO_MAPS in g.log_lines(), timeout=10), "no log line: %s" % g.log_lines()[-5:])

    g.key("Return")                                           # OK
    check(g.wait_until(lambda: is_menu(g.screenshot()) and not box_shown(g), timeout=20),
          "the menu did not come back after the message")
    check(g.log_lines().count(NO_MAPS) == 1, "the message was given more than once")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(g.messages() == [], "messages: %s" % g.messages())
