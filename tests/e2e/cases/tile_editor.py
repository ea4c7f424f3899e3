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
    key(g, "F3")
    time.sleep(1.5)
    g.type("mub3d.til")
    key(g, "Return")
    sample = g.file("base/tiles/mub3d.til")
    check(logged(g, "Loaded tileset from " + sample), "the sample tileset did not load: %s"
          % g.log_lines()[-3:])
    time.sleep(0.5)
    shot = g.screenshot("loaded")
    g.save_png(shot, g.file("loaded.png"))
    check(shot.count(BLACK, (1, TOP, 640, TOP + 500)) < 1000, "the sample's first tile is not shown")

    # -- painting, picking and filling on tile 1 --------------------------------
    g.click(1 + ZOOM * 3 + 10, TOP + ZOOM * 4 + 10)
    time.sleep(0.4)
    shot = g.screenshot()
    check(cell(shot, 3, 4) == WHITE, "the left button did not paint: %s" % (cell(shot, 3, 4),))
    picked = cell(shot, 20, 2)
    g.click(1 + ZOOM * 20 + 10, TOP + ZOOM * 2 + 10, button=3)
    check(logged(g, "Picked colour from tile"), "the right button did not pick")
    time.sleep(0.4)
    shot = g.screenshot()
    check(shot.pixel(W - 20, 300) == picked, "the colour panel does not show the picked colour")
    g.click(W - 20, 300, button=3)
    time.sleep(1.0)
    key(g, "Return")     # "Fill tile with current colour?" Yes
    time.sleep(0.6)
    shot = g.screenshot()
    check(all(cell(shot, x, y) == picked for x in range(0, 32, 3) for y in range(0, 25, 3)),
          "the tile was not filled with the drawing colour")

    # -- tile 2: image import, flip, mirror, rotate, copy ------------------------
    key(g, "Right", "i")
    time.sleep(1.5)
    g.type("images/quads.bmp")
    key(g, "Return")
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
        got = quadrants()
        check(got == want, "after %s the quadrants are %s, not %s" % (k, got, want))
    key(g, "F5")
    check(logged(g, "Copied tile to clipboard"), "Copy did not log")

    # -- tile 3: paste, type, height, description --------------------------------
    key(g, "Right", "F6")
    check(quadrants() == QUADRANTS, "Paste did not copy tile 2 onto tile 3")
    key(g, "y")
    key(g, "h")
    time.sleep(1.0)
    key(g, "minus")
    g.type("12")
    key(g, "Return")
    time.sleep(0.8)
    key(g, "d")
    time.sleep(1.0)
    for _ in range(12):
        g.key("BackSpace", delay_ms=40)
    g.type("Quartered 50%")
    key(g, "Return")
    time.sleep(0.8)

    # -- tile 4: a TGA from the remembered import folder -------------------------
    key(g, "Right", "i")
    time.sleep(1.5)
    g.type("stripes.tga")
    key(g, "Return")
    check(logged(g, "TE_ImportImage: Imported tile from " + g.file("images/stripes.tga")),
          "the TGA was not found in the folder of the last import: %s" % g.log_lines()[-3:])
    time.sleep(0.5)
    shot = g.screenshot()
    check(cell(shot, 5, 3) == stripes[0] and cell(shot, 20, 28) == stripes[1],
          "the TGA was not stretched onto the tile")

    # An unreadable image says so and changes nothing.
    key(g, "i")
    time.sleep(1.5)
    g.type("broken.bmp")
    key(g, "Return")
    time.sleep(1.0)
    shot = g.screenshot("error_reading")
    g.save_png(shot, g.file("error_reading.png"))
    check(shot.pixel(0, TOP + 300) != YELLOW, "no message box for an unreadable image")
    key(g, "Return")
    time.sleep(0.8)
    shot = g.screenshot()
    check(cell(shot, 5, 3) == stripes[0], "the unreadable image changed the tile")

    # -- goto tile: the picker ---------------------------------------------------
    key(g, "g")
    time.sleep(3.0)
    shot = g.screenshot("picker")
    g.save_png(shot, g.file("picker.png"))
    check(shot.count(BLACK, (0, F + 58, W - 30, H - 1)) < 20000, "the picker does not show the tiles")
    # The second entry, tile 2. The press is held long enough for a slow
    # frame to see it; a player whose click was missed clicks again.
    g.move(1 * 33 + 17, F + 58 + 16)
    for _ in range(3):
        g.xdo("mousedown", "1")
        time.sleep(0.4)
        g.xdo("mouseup", "1")
        if g.wait_until(lambda: g.screenshot().pixel(0, TOP + 300) == YELLOW, timeout=5, step=0.5):
            break
    time.sleep(0.5)
    check(quadrants() == QUADRANTS, "the picker did not go to tile 2")

    # -- save as, save in place --------------------------------------------------
    key(g, "a")
    time.sleep(1.5)
    g.type("edited.til")
    key(g, "Return")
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

    g.click(1 + ZOOM * 31 + 10, TOP + ZOOM * 0 + 10)   # paint tile 2's top right pixel
    before = os.path.getmtime(edited)
    key(g, "F2")
    check(logged(g, "Tileset saved to " + edited, times=2), "Save did not save in place")
    time.sleep(0.3)
    shot = g.screenshot()
    check(shot.pixel(0, TOP + 300) == YELLOW, "Save in place asked something")
    check(tile_pixel(read_tileset(edited)[1][0], 31, 0) == picked, "Save in place did not write the tile")

    # Loaded back, the edited tiles come back.
    key(g, "n")
    time.sleep(1.0)
    key(g, "Return")
    time.sleep(0.8)
    shot = g.screenshot()
    check(cell(shot, 16, 16) == BLACK, "New Tileset did not blank the tiles")
    key(g, "F3")
    time.sleep(1.5)
    g.type("edited.til")
    key(g, "Return")
    check(logged(g, "Loaded tileset from " + edited), "the saved tileset did not load")
    key(g, "Right")
    check(quadrants() == QUADRANTS, "tile 2 did not load back")

    # -- export ------------------------------------------------------------------
    exported = {}
    for name in ("out.bmp", "out.tga"):
        key(g, "e")
        time.sleep(1.5)
        g.type(name)
        key(g, "Return")
        path = g.file(name)
        check(logged(g, "Exported tile to " + path), "%s was not exported: %s" % (name, g.log_lines()[-3:]))
        w, h, pixels = (read_bmp if name.endswith("bmp") else read_tga)(path)
        check((w, h) == (32, 32), "%s is %dx%d" % (name, w, h))
        for q, c in enumerate(QUADRANTS):
            check(pixels[8 + 16 * (q % 2), 8 + 16 * (q // 2)] == c, "%s: quadrant %d" % (name, q))
        check(pixels[31, 0] == picked, "%s: the painted pixel" % name)
        exported[name] = pixels
    check(exported["out.bmp"] == exported["out.tga"], "the BMP and the TGA differ")
    key(g, "e")
    time.sleep(1.5)
    g.type("out.bmp")
    key(g, "Return")
    time.sleep(1.0)
    shot = g.screenshot("overwrite")
    g.save_png(shot, g.file("overwrite.png"))
    check(shot.pixel(0, TOP + 300) != YELLOW, "no question before overwriting out.bmp")
    key(g, "Return")
    check(logged(g, "Exported tile to " + g.file("out.bmp"), times=2), "Yes did not overwrite")

    # -- classic import ----------------------------------------------------------
    g.click(buttons_x[29], F + 24)
    time.sleep(1.5)
    g.type("classic.til")
    key(g, "Return")
    classic = g.file("base/tiles/mub1/classic.til")
    check(logged(g, "Imported tileset from " + classic), "the classic tileset was not imported: %s"
          % g.log_lines()[-3:])
    time.sleep(0.6)
    shot = g.screenshot("classic")
    g.save_png(shot, g.file("classic.png"))
    check(cell(shot, 0, 0) == MAGENTA, "the classic mask colour was not kept")
    sand = [cell(shot, x, y) for x in range(4, 32, 4) for y in range(4, 32, 4)]
    check(all(p[0] == 255 and p[1] == 255 and 115 <= p[2] <= 130 for p in sand),
          "the sand rule's noise was not applied: %s" % sand[:4])
    check(len(set(sand)) > 1, "the sand has no noise")

    # -- leaving -----------------------------------------------------------------
    key(g, "Escape")
    time.sleep(1.0)
    shot = g.screenshot("exit")
    g.save_png(shot, g.file("exit.png"))
    check(shot.pixel(0, TOP + 300) != YELLOW and not is_menu(shot), "Esc did not ask first")
    key(g, "Escape")       # No: the editor stays
    time.sleep(0.8)
    check(g.screenshot().pixel(0, TOP + 300) == YELLOW, "No left the editor")
    key(g, "Escape")
    time.sleep(1.0)
    key(g, "Return")
    wait_for_menu(g)
    key(g, "Escape")
    rc = g.wait_exit(60)
    check(rc == 0, "exit code %s" % rc)
    ini = g.read("mub3d.ini")
    check("ImageImportPath = " + g.file("images/stripes.tga") in ini, "the import folder was not kept")
    check("ImageExportPath = " + g.file("out.bmp") in ini, "the export folder was not kept")
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
