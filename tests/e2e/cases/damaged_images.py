# Images whose headers declare impossible sizes or hold too little, named by a
# sprite, by a model's material, as a HUD image and as the credits picture:
# each is refused with its path and reason in the log, and the game still
# reaches its main menu and ends with 0.
import os
import struct

from harness import Game, check
from menu_screen import check_menu, is_menu, wait_for_menu

TITLE_BLUE = (0, 0, 255)


def box_shown(g):
    s = g.screenshot()
    w, h = s.width, s.height
    return s if s.count(TITLE_BLUE, (w // 4, h // 4, w * 3 // 4, h * 3 // 4), tolerance=8) > 1500 else None


def huge_bmp():
    """4 KB declaring 100000 by 100000 at 32 bits."""
    head = b"BM" + struct.pack("<IHHI", 4096, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 100000, 100000, 1, 32, 0, 0, 0, 0, 0, 0)
    return (head + info).ljust(4096, b"\0")


def negative_bmp():
    head = b"BM" + struct.pack("<IHHI", 200, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, -5, -5, 1, 24, 0, 0, 0, 0, 0, 0)
    return (head + info).ljust(200, b"\0")


def short_tga():
    """64 by 64 at 24 bits, its pixels stopping after 100 bytes."""
    return struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 64, 64, 24, 0) + b"\x80" * 100


with Game() as g:
    sprites = g.file(os.path.join("base", "sprites"))
    with open(os.path.join(sprites, "huge.bmp"), "wb") as f:
        f.write(huge_bmp())
    with open(os.path.join(sprites, "negative.bmp"), "wb") as f:
        f.write(negative_bmp())
    with open(os.path.join(sprites, "broken.ini"), "w") as f:
        f.write("[info]\nFrameCount = 2\nname = Broken\n[frame0]\ntexture = huge.bmp\nDisplayTime = 5\n"
                "[frame1]\ntexture = negative.bmp\nDisplayTime = 5\n")
    # The player model's material image.
    with open(g.file(os.path.join("base", "models", "objects", "armour.tga")), "wb") as f:
        f.write(short_tga())
    for name in (os.path.join("textures", "Health_Normal.tga"), "credits.tga"):
        with open(g.file(os.path.join("base", name)), "wb") as f:
            f.write(short_tga())

    g.start("-LogMessages")
    g.wait_for_window()
    shot = wait_for_menu(g, timeout=60)
    check_menu(shot, 6, "main menu")
    lines = g.log_lines()
    refused = [l for l in lines if l.startswith("Unable to load bitmap from")]
    check(any("huge.bmp (its size 100000 by 100000 is larger than" in l for l in refused),
          "no refusal of huge.bmp: %s" % refused)
    check(any("negative.bmp (its size -5 by -5 has a side below 1)" in l for l in refused),
          "no refusal of negative.bmp: %s" % refused)
    check(any(l.startswith("LoadData: Added") and "object types" in l for l in lines),
          "the object types were not loaded: %s" % lines)
    for path in ("base/models/objects/armour.tga", "base/textures/Health_Normal.tga"):
        check(any(l.startswith("Unable to load bitmap from %s (" % path) for l in refused),
              "no refusal of %s with its reason: %s" % (path, refused))

    g.key("Down", "Down", "Down", "Down", delay_ms=150)      # "Credits"
    g.key("Return", delay_ms=150)
    check(g.wait_until(lambda: box_shown(g), timeout=20, step=0.3) is not None,
          "the damaged credits picture gave no message box")
    credits = "Unable to load bitmap from base/credits.tga ("
    check(g.wait_until(lambda: any(l.startswith(credits) for l in g.log_lines()), timeout=10),
          "the credits picture's refusal is not in the log: %s" % g.log_lines()[-5:])
    g.key("Return", delay_ms=150)                             # OK
    check(g.wait_until(lambda: is_menu(g.screenshot()) and not box_shown(g), timeout=20),
          "the menu did not come back after the credits' message")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(g.messages() == [], "messages: %s" % g.messages())
