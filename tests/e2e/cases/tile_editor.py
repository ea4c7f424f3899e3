# The tile editor as a tile artist uses it: Tools -> Tile Editor opens it on
# blank tiles with its toolbar, the enlarged tile and the colour panel; the
# sample tileset loads; the artist paints, picks and fills, imports a BMP
# and a TGA, flips, mirrors, rotates, copies and pastes, sets a tile's type,
# height and description, goes to a tile with the picker, saves under a new
# name and in place, exports BMP and TGA images, imports a classic tileset,
# and leaves with Esc. The files written are read back here byte by byte.
import os
import struct
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

F = 13                       # the standard font's height
TOP = F + 50                 # the tile view's first row
ZOOM = 20
YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)
QUADRANTS = [(200, 30, 30), (30, 200, 30), (30, 30, 200), (230, 230, 20)]  # TL TR BL BR

# The toolbar: True for a button, False for a separator, in order.
ENTRIES = [True] * 5 + [False, True, False] + [True] * 8 + [False, True, True, False, True, True,
                                                            False, True, True, False, True, True,
                                                            False, True]


def key(g, *keys):
    for k in keys:
        g.key(k, delay_ms=150)
        time.sleep(0.25)


def press(g, x, y, button=1):
    """A click held long enough for a slow frame to see it."""
    g.move(x, y)
    g.xdo("mousedown", str(button))
    time.sleep(0.4)
    g.xdo("mouseup", str(button))
    time.sleep(0.2)


def in_editor(shot):
    """The editor's own frame: the tile view's outline and its long title bar."""
    return (shot.pixel(0, TOP + 300) == YELLOW and
            shot.count((3, 3, 255), (420, 0, 480, F - 2), tolerance=30) > 50)


def wait_editor(g, what="the editor", timeout=40):
    shot = g.wait_until(lambda: (lambda s: s if in_editor(s) else None)(g.screenshot()),
                        timeout=timeout, step=0.4)
    check(shot is not None, "%s did not come back" % what)
    time.sleep(0.3)
    return shot


def open_dialog(g, k, what, timeout=40):
    """Presses the key and waits until its dialog has replaced the editor."""
    key(g, k)
    shot = g.wait_until(lambda: (lambda s: s if not in_editor(s) else None)(g.screenshot()),
                        timeout=timeout, step=0.3)
    check(shot is not None, "%s did not open" % what)
    time.sleep(0.6)   # its first frames
    return shot


def choose(g, k, what, name):
    """Opens a file selector with the key, types a name and takes it."""
    open_dialog(g, k, what)
    g.type(name)
    key(g, "Return")


def count(g, prefix):
    return sum(1 for line in g.log_lines() if line.startswith(prefix))


def logged(g, prefix, times=1, timeout=30):
    return g.wait_until(lambda: count(g, prefix) >= times, timeout=timeout)


def cell(shot, x, y):
    """The colour the view shows for tile pixel (x, y)."""
    return shot.pixel(1 + ZOOM * x + ZOOM // 2, TOP + ZOOM * y + ZOOM // 2)


def quadrant_of(shot, q):
    """The colour of the middle of a quadrant (0 TL, 1 TR, 2 BL, 3 BR)."""
    return cell(shot, 8 + 16 * (q % 2), 8 + 16 * (q // 2))


def write_bmp(path, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_tga(path, w, h, pixel):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, w, h, 24, 0x20)
    data = bytearray()
    for y in range(h):
        for x in range(w):
            r, g, b = pixel(x, y)
            data += bytes((b, g, r))
    with open(path, "wb") as f:
        f.write(header + data)


def read_bmp(path):
    with open(path, "rb") as f:
        raw = f.read()
    check(raw[:2] == b"BM", "%s is no BMP" % path)
    offset = struct.unpack_from("<I", raw, 10)[0]
    w, h = struct.unpack_from("<ii", raw, 18)
    bpp = struct.unpack_from("<H", raw, 28)[0]
    check(bpp in (24, 32), "%s has %d bits a pixel" % (path, bpp))
    step = bpp // 8
    row = (w * step + 3) & ~3
    pixels = {}
    for y in range(abs(h)):
        src = y if h < 0 else abs(h) - 1 - y
        for x in range(w):
            i = offset + src * row + x * step
            pixels[x, y] = (raw[i + 2], raw[i + 1], raw[i])
    return w, abs(h), pixels


def read_tga(path):
    with open(path, "rb") as f:
        raw = f.read()
    idlen, _, kind = raw[0], raw[1], raw[2]
    w, h, bpp, desc = struct.unpack_from("<HHBB", raw, 12)
    check(kind == 2 and bpp in (24, 32), "%s: TGA kind %d, %d bits" % (path, kind, bpp))
    step = bpp // 8
    pixels = {}
    base = 18 + idlen
    for y in range(h):
        src = y if desc & 0x20 else h - 1 - y
        for x in range(w):
            i = base + (src * w + x) * step
            pixels[x, y] = (raw[i + 2], raw[i + 1], raw[i])
    return w, h, pixels


def read_tileset(path):
    """The tiles of a "Mub3D Tileset" file: image, description, height, type."""
    with open(path, "rb") as f:
        raw = f.read()
    check(raw[:13] == b"Mub3D Tileset", "%s has no tileset header" % path)
    pos = 36
    tiles = []
    for _ in range(1024):
        w, h = struct.unpack_from("<ii", raw, pos)
        pos += 8
        image = raw[pos:pos + w * h * 3]
        pos += w * h * 3
        n = struct.unpack_from("<h", raw, pos)[0]
        pos += 2
        text = raw[pos:pos + n].decode("latin-1")
        pos += n
        height, kind = struct.unpack_from("<hh", raw, pos)
        pos += 4
        tiles.append((image, text, height, kind))
    check(pos == len(raw), "%s: %d bytes after the last tile" % (path, len(raw) - pos))
    return tiles


def tile_pixel(image, x, y):
    i = (y * 32 + x) * 3
    return tuple(image[i:i + 3])


def classic_tileset(records):
    """A classic tileset from its layout: 1052 bytes of header, 2048 records
    of 276 bytes (name, kind, 15 by 15 palette indices)."""
    head = bytearray(b"\x5a" * 1052)
    head[0:22] = b"Hoz 15 TileSet type b\0"
    head[25] = 1
    body = bytearray(2048 * 276)
    for n, (name, kind, index) in records.items():
        r = n * 276
        body[r:r + len(name)] = name.encode()
        body[r + 20] = kind & 255
        body[r + 32:r + 32 + 225] = bytes([index]) * 225
        body[r + 32] = 3   # the mask colour in the top left corner
    return bytes(head + body)


def close_to(a, b, tolerance=4):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


with Game() as g:
    os.makedirs(g.file("images"))
    quad = lambda x, y: QUADRANTS[(1 if x >= w_half else 0) + (2 if y >= h_half else 0)]
    w_half, h_half = 8, 4
    write_bmp(g.file("images/quads.bmp"), 16, 8, quad)
    stripes = [(250, 120, 0), (0, 120, 250)]
    write_tga(g.file("images/stripes.tga"), 4, 4, lambda x, y: stripes[y // 2])
    with open(g.file("images/broken.bmp"), "wb") as f:
        f.write(b"BM this is no picture at all")
    os.makedirs(g.file("base/tiles/mub1"))
    with open(g.file("base/tiles/mub1/classic.til"), "wb") as f:
        f.write(classic_tileset({n: ("sand %d" % n, 1, 160) for n in range(4)}))

    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    W, H = g.size
    key(g, "Down", "Return")
    time.sleep(0.8)
    key(g, "Down", "Return")

    # -- opening ---------------------------------------------------------------
    def editor_shown():
        s = g.screenshot()
        return s if not is_menu(s) and s.pixel(0, TOP + 300) == YELLOW else None
    shot = g.wait_until(editor_shown, timeout=30, step=0.4)
    check(shot is not None, "the tile editor did not open")
    g.save_png(shot, g.file("opened.png"))
    check(shot.count(BLACK, (1, TOP, 640, TOP + 500)) > 200000, "the enlarged tile is not black")
    check(shot.pixel(0, TOP - 1) == YELLOW and shot.pixel(641, TOP + 639) == YELLOW,
          "no yellow outline round the tile view")
    check(shot.pixel(W - 20, 300) == WHITE, "the colour panel is not white")
    check(shot.count(WHITE, (2, H - F - 5, 300, H - 5), tolerance=60) > 150, "no status line")
    # The toolbar's width is that of its 23 buttons and 7 separators.
    x, icons = 2, []
    for button in ENTRIES:
        if button:
            box = (x + 1, F + 9, x + 30, F + 38)
            icons.append(tuple(shot.pixel(x + dx, F + 8 + dy) for dx in range(2, 32, 3)
                               for dy in range(2, 32, 3)))
            check(len(shot.colours(box)) > 3, "toolbar entry at %d has no icon" % x)
            x += 36
        else:
            x += 10
    check(len(set(icons)) == 23, "the 23 buttons do not have 23 different icons")
    check(shot.count((3, 3, 255), (x - 60, 0, x - 10, F), tolerance=30) > 100 and
          shot.count((3, 3, 255), (x + 10, 0, x + 60, F), tolerance=30) == 0,
          "the title bar does not end after the thirtieth entry")
    buttons_x = []
    x = 2
    for button in ENTRIES:
        buttons_x.append(x + 16)
        x += 36 if button else 10

    # -- loading the sample tileset --------------------------------------------
    choose(g, "F3", "Load Tileset", "mub3d.til")
    sample = g.file("base/tiles/mub3d.til")
    check(logged(g, "Loaded tileset from " + sample), "the sample tileset did not load: %s"
          % g.log_lines()[-3:])
    shot = wait_editor(g)
    shot = g.screenshot("loaded")
    g.save_png(shot, g.file("loaded.png"))
    check(shot.count(BLACK, (1, TOP, 640, TOP + 500)) < 1000, "the sample's first tile is not shown")

    # -- painting, picking and filling on tile 1 --------------------------------
    press(g, 1 + ZOOM * 3 + 10, TOP + ZOOM * 4 + 10)
    time.sleep(0.4)
    shot = g.screenshot()
    check(cell(shot, 3, 4) == WHITE, "the left button did not paint: %s" % (cell(shot, 3, 4),))
    picked = cell(shot, 20, 2)
    press(g, 1 + ZOOM * 20 + 10, TOP + ZOOM * 2 + 10, button=3)
    check(logged(g, "Picked colour from tile"), "the right button did not pick")
    time.sleep(0.4)
    shot = g.screenshot()
    check(shot.pixel(W - 20, 300) == picked, "the colour panel does not show the picked colour")
    press(g, W - 20, 300, button=3)
    check(g.wait_until(lambda: not in_editor(g.screenshot()), timeout=30), "no question before filling")
    time.sleep(0.6)
    key(g, "Return")     # "Fill tile with current colour?" Yes
    shot = wait_editor(g)
    check(all(cell(shot, x, y) == picked for x in range(0, 32, 3) for y in range(0, 25, 3)),
          "the tile was not filled with the drawing colour")

    # -- tile 2: image import, flip, mirror, rotate, copy ------------------------
    key(g, "Right")
    choose(g, "i", "Import Image", "images/quads.bmp")
    check(logged(g, "TE_ImportImage: Imported tile from " + g.file("images/quads.bmp")),
          "the BMP was not imported: %s" % g.log_lines()[-3:])
    time.sleep(0.5)

    def quadrants():
        time.sleep(0.5)
        s = g.screenshot()
        return [quadrant_of(s, q) for q in range(4)]
    TL, TR, BL, BR = QUADRANTS
    check(quadrants() == QUADRANTS, "the BMP was not stretched onto the tile: %s" % quadrants())
    steps = [("f", [BL, BR, TL, TR]), ("f", QUADRANTS), ("m", [TR, TL, BR, BL]), ("m", QUADRANTS),
             ("r", [BL, TL, BR, TR]), ("r", [BR, BL, TR, TL]), ("r", [TR, BR, TL, BL]),
             ("r", QUADRANTS)]
    for k, want in steps:
        key(g, k)
        g.wait_until(lambda: quadrants() == want, timeout=10, step=0.2)
        got = quadrants()
        check(got == want, "after %s the quadrants are %s, not %s" % (k, got, want))
    key(g, "F5")
    check(logged(g, "Copied tile to clipboard"), "Copy did not log")

    # -- tile 3: paste, type, height, description --------------------------------
    key(g, "Right", "F6")
    g.wait_until(lambda: quadrants() == QUADRANTS, timeout=10, step=0.2)
    check(quadrants() == QUADRANTS, "Paste did not copy tile 2 onto tile 3")
    key(g, "y")
    open_dialog(g, "h", "Tile Height")
    key(g, "minus")
    g.type("12")
    key(g, "Return")
    wait_editor(g)
    open_dialog(g, "d", "Tile Description")
    for _ in range(12):
        g.key("BackSpace", delay_ms=40)
    g.type("Quartered 50%")
    key(g, "Return")
    wait_editor(g)

    # -- tile 4: a TGA from the remembered import folder -------------------------
    key(g, "Right")
    choose(g, "i", "Import Image", "stripes.tga")
    check(logged(g, "TE_ImportImage: Imported tile from " + g.file("images/stripes.tga")),
          "the TGA was not found in the folder of the last import: %s" % g.log_lines()[-3:])
    shot = wait_editor(g)
    check(cell(shot, 5, 3) == stripes[0] and cell(shot, 20, 20) == stripes[1],
          "the TGA was not stretched onto the tile")

    # An unreadable image says so and changes nothing.
    choose(g, "i", "Import Image", "broken.bmp")
    shot = g.wait_until(lambda: (lambda s: s if s.pixel(0, TOP + 300) != YELLOW else None)(
        g.screenshot("error_reading")), timeout=20)
    check(shot is not None, "no message box for an unreadable image")
    g.save_png(shot, g.file("error_reading.png"))
    key(g, "Return")
    shot = wait_editor(g)
    check(cell(shot, 5, 3) == stripes[0], "the unreadable image changed the tile")

    # -- goto tile: the picker ---------------------------------------------------
    open_dialog(g, "g", "Goto Tile")
    shot = g.wait_until(lambda: (lambda s: s if s.pixel(17, F + 58 + 16) != (129, 162, 255) else None)(
        g.screenshot("picker")), timeout=40, step=0.5)
    check(shot is not None, "the picker shows no tiles")
    g.save_png(shot, g.file("picker.png"))
    check(shot.count(BLACK, (0, F + 58, W - 30, H - 1)) < 20000, "the picker does not show the tiles")
    # The second entry, tile 2. The press is held long enough for a slow
    # frame to see it; a player whose click was missed clicks again.
    g.move(1 * 33 + 17, F + 58 + 16)
    for _ in range(3):
        g.xdo("mousedown", "1")
        time.sleep(0.4)
        g.xdo("mouseup", "1")
        if g.wait_until(lambda: in_editor(g.screenshot()), timeout=10, step=0.5):
            break
    check(quadrants() == QUADRANTS, "the picker did not go to tile 2")

    # -- save as, save in place --------------------------------------------------
    choose(g, "a", "Save Tileset", "edited.til")
    edited = g.file("base/tiles/edited.til")
    check(logged(g, "Tileset saved to " + edited), "Save As did not save: %s" % g.log_lines()[-3:])
    tiles = read_tileset(edited)
    original = read_tileset(sample)
    check(tile_pixel(tiles[0][0], 3, 4) == picked and tile_pixel(tiles[0][0], 30, 30) == picked,
          "tile 1 was not saved filled")
    for n in (1, 2):
        for q, c in enumerate(QUADRANTS):
            check(tile_pixel(tiles[n][0], 8 + 16 * (q % 2), 8 + 16 * (q // 2)) == c,
                  "tile %d was not saved quartered" % (n + 1))
    check(tiles[2][1:] == ("Quartered 50%", -12, (original[2][3] + 1) % 3),
          "tile 3 was saved as %s" % (tiles[2][1:],))
    check(tile_pixel(tiles[3][0], 0, 0) == stripes[0], "tile 4 was not saved striped")
    check(all(tiles[n] == original[n] for n in range(4, 1024)), "tiles that were not edited changed")

    press(g, 1 + ZOOM * 31 + 10, TOP + ZOOM * 0 + 10)   # paint tile 2's top right pixel
    before = os.path.getmtime(edited)
    key(g, "F2")
    check(logged(g, "Tileset saved to " + edited, times=2), "Save did not save in place")
    time.sleep(0.3)
    shot = g.screenshot()
    check(shot.pixel(0, TOP + 300) == YELLOW, "Save in place asked something")
    check(tile_pixel(read_tileset(edited)[1][0], 31, 0) == picked, "Save in place did not write the tile")

    # Loaded back, the edited tiles come back.
    open_dialog(g, "n", "New Tileset")
    key(g, "Return")
    shot = wait_editor(g)
    check(cell(shot, 16, 16) == BLACK, "New Tileset did not blank the tiles")
    choose(g, "F3", "Load Tileset", "edited.til")
    check(logged(g, "Loaded tileset from " + edited), "the saved tileset did not load")
    wait_editor(g)
    key(g, "Right")
    g.wait_until(lambda: quadrants() == QUADRANTS, timeout=10, step=0.2)
    check(quadrants() == QUADRANTS, "tile 2 did not load back")

    # -- export ------------------------------------------------------------------
    exported = {}
    for name in ("out.bmp", "out.tga"):
        choose(g, "e", "Export Image", name)
        path = g.file(name)
        check(logged(g, "Exported tile to " + path), "%s was not exported: %s" % (name, g.log_lines()[-3:]))
        w, h, pixels = (read_bmp if name.endswith("bmp") else read_tga)(path)
        check((w, h) == (32, 32), "%s is %dx%d" % (name, w, h))
        for q, c in enumerate(QUADRANTS):
            check(pixels[8 + 16 * (q % 2), 8 + 16 * (q // 2)] == c, "%s: quadrant %d" % (name, q))
        check(pixels[31, 0] == picked, "%s: the painted pixel" % name)
        exported[name] = pixels
    check(exported["out.bmp"] == exported["out.tga"], "the BMP and the TGA differ")
    wait_editor(g)
    choose(g, "e", "Export Image", "out.bmp")
    shot = g.wait_until(lambda: (lambda s: s if s.pixel(0, TOP + 300) != YELLOW else None)(
        g.screenshot("overwrite")), timeout=20)
    check(shot is not None, "no question before overwriting out.bmp")
    g.save_png(shot, g.file("overwrite.png"))
    key(g, "Return")
    check(logged(g, "Exported tile to " + g.file("out.bmp"), times=2), "Yes did not overwrite")

    # -- classic import ----------------------------------------------------------
    wait_editor(g)
    press(g, buttons_x[29], F + 24)
    check(g.wait_until(lambda: not in_editor(g.screenshot()), timeout=40), "no classic import selector")
    time.sleep(0.6)
    g.type("classic.til")
    key(g, "Return")
    classic = g.file("base/tiles/mub1/classic.til")
    check(logged(g, "Imported tileset from " + classic), "the classic tileset was not imported: %s"
          % g.log_lines()[-3:])
    wait_editor(g)
    shot = g.screenshot("classic")
    g.save_png(shot, g.file("classic.png"))
    check(cell(shot, 0, 0) == MAGENTA, "the classic mask colour was not kept")
    sand = [cell(shot, x, y) for x in range(4, 32, 4) for y in range(4, 24, 4)]  # above the log lines
    check(all(p[0] == 255 and p[1] == 255 and 115 <= p[2] <= 130 for p in sand),
          "the sand rule's noise was not applied: %s" % sand[:4])
    check(len(set(sand)) > 1, "the sand has no noise")

    # -- leaving -----------------------------------------------------------------
    shot = open_dialog(g, "Escape", "Exit Tile Editor?")
    shot = g.screenshot("exit")
    g.save_png(shot, g.file("exit.png"))
    check(not is_menu(shot), "Esc did not ask first")
    key(g, "Escape")       # No: the editor stays
    wait_editor(g, "the editor after No")
    open_dialog(g, "Escape", "Exit Tile Editor?")
    key(g, "Return")
    wait_for_menu(g)
    key(g, "Escape")
    rc = g.wait_exit(60)
    check(rc == 0, "exit code %s" % rc)
    ini = g.read("mub3d.ini")
    check("ImageImportPath = " + g.file("images/stripes.tga") in ini, "the import folder was not kept")
    check("ImageExportPath = " + g.file("out.bmp") in ini, "the export folder was not kept")
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
