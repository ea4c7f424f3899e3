# The game comes up full screen (a window under Xvfb) in the main menu: the
# menu colour, six items with icons and labels, the header band, the logo at
# the bottom right and the arrow pointer. Esc ends it with 0, writing "mub3d.ini".
import os

from harness import Game, check
from menu_screen import check_menu, wait_for_menu

with Game() as g:
    g.start()
    g.wait_for_window()
    shot = wait_for_menu(g)
    check_menu(shot, 6, "main menu")

    def pointer_shown():
        g.move(700, 400)
        return g.screenshot().count((255, 255, 255), (700, 400, 710, 412)) > 10
    check(g.wait_until(pointer_shown, timeout=15), "no arrow cursor at the pointer")
    check(not os.path.exists(g.file("mub3d.ini")), "the settings were written before the end")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(os.path.exists(g.file("mub3d.ini")), "no mub3d.ini at exit")
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
