# Screen sizes in "mub3d.ini" that cannot be opened end the program with the
# start-up failure message and code 1, and leave "mub3d.ini" as it was.
import os

from harness import Game, check

# The X screen of each case is 1280 by 1024.
cases = [
    (0, 0, "the screen size 0 by 0 is impossible: width and height must be at least 1"),
    (1024, 0, "the screen size 1024 by 0 is impossible: width and height must be at least 1"),
    (-640, 480, "the screen size -640 by 480 is impossible: width and height must be at least 1"),
    (99999, 99999, "the screen size 99999 by 99999 is larger than the screen (1280 by 1024)"),
    (1280, 1025, "the screen size 1280 by 1025 is larger than the screen (1280 by 1024)"),
]
for width, height, reason in cases:
    with Game() as g:
        # Hand-written, as a player would: no blank line between sections.
        ini = "[video]\nScreenWidth = %d\nScreenHeight = %d\n[audio]\nSoundVolume = 17\n" % (width, height)
        with open(g.file("mub3d.ini"), "w") as f:
            f.write(ini)
        g.start()
        rc = g.wait_exit(60)
        what = "%d by %d" % (width, height)
        check(rc == 1, "%s: exit code %s" % (what, rc))
        check(g.messages() == ["PYM_Init: set_gfx_mode failed - " + reason],
              "%s: messages %s" % (what, g.messages()))
        check(g.read("mub3d.ini") == ini, "%s: mub3d.ini changed" % what)
        check(not [n for n in os.listdir(g.scratch) if n.startswith(".mubsave")],
              "%s: a temporary file was left" % what)
