# The audio control panel as a player works it, with the sound card's mix
# captured to a file: Options -> "Audio Control Panel" opens it over the
# menu's tune; the music slider changes the tune's loudness at once and plays
# no test sound; Rev Stereo flips its line; Defaults asks first (No keeps,
# Yes gives 255, 180 and normal stereo); Load opens "Open Music File", plays
# the chosen module and the next Load starts in its folder; dragging the
# sound slider sounds the volume test; Esc, F5 and Enter close it; F5 in play
# opens it and play goes on after it, F5 in the map editor too; the values
# are in "mub3d.ini" at exit.
import configparser
import os
import shutil
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

TITLE_BLUE = (3, 3, 255)
LIST_FILL = (220, 220, 220)
F = 13        # the standard font's height
LOUD = 300    # music at the default volume peaks far above this
QUIET = 20    # silence is exactly 0


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def listen(g, seconds):
    return g.listen(seconds)


def inked(shot, box, fill):
    """Pixels of the box far from its fill colour: text or marks on it."""
    x1, y1, x2, y2 = box
    return sum(1 for yy in range(y1, y2 + 1) for xx in range(x1, x2 + 1)
               if sum(abs(a - b) for a, b in zip(shot.pixel(xx, yy), fill)) > 150)


def rightmost_ink(shot, box, fill):
    x1, y1, x2, y2 = box
    for xx in range(x2, x1 - 1, -1):
        if any(sum(abs(a - b) for a, b in zip(shot.pixel(xx, yy), fill)) > 150 for yy in range(y1, y2 + 1)):
            return xx
    return -1


def double_click(g):
    for _ in range(2):
        g.xdo("mousedown", "1")
        time.sleep(0.09)
        g.xdo("mouseup", "1")
        time.sleep(0.02)


def read_ini(g):
    ini = configparser.ConfigParser(strict=False)
    ini.read_string(g.read("mub3d.ini"))
    return ini


with Game(sound="capture") as g:
    # A folder of the player's own beside the game's tunes.
    own = os.path.join(g.scratch, "base", "music", "mine")
    os.makedirs(own)
    shutil.copy(os.path.join(g.scratch, "base", "music", "ramagard.s3m"), os.path.join(own, "bonus.s3m"))

    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    check(g.wait_until(lambda: count(g, "Playing music from base\\music\\menu.xm...") == 1, timeout=30),
          "the menu music did not start")
    W, H = g.size
    x1, y1 = (W - 540) // 2, (H - 350) // 2
    x2, y2 = x1 + 540, y1 + 350
    sx = x1 + 5                       # both sliders' tracks start here, 530 long
    sound_y, music_y = y1 + 80 + 12, y1 + 140 + 12
    bw = 92                           # the text buttons' width in this font
    done = (x1 + 5 + bw // 2, y2 - 47 + 21)
    rev = (x1 + 5 + bw // 2, y2 - 94 + 21)
    defaults = (x1 + 10 + bw + bw // 2, y2 - 94 + 21)
    rev_line = (x1 + 10, y2 - 94 - F - 5, x1 + 150, y2 - 94 - 6)
    PANEL_FILL = (147, 147, 147)

    def value_at(mx):
        percent = int((mx - sx - 10) * 100 / 510)
        return max(0, min(255, int(255 * percent / 100)))

    def panel_open(shot):
        # The panel's title bar from edge to edge, the toolbar's in its corner.
        return (shot.count(TITLE_BLUE, (x1 + 2, y1 + 2, x2 - 2, y1 + F), tolerance=20) > 400 * (F - 2)
                and shot.count(TITLE_BLUE, (x2 - 200, y2 - 70, x2 - 10, y2 - 55), tolerance=20) > 500)

    def wait_panel():
        return g.wait_until(lambda: (lambda s: s if panel_open(s) else None)(g.screenshot()), timeout=20)

    def handle_value(shot, y):
        # The handle's centre along the track, as a value.
        xs = [xx for xx in range(sx, sx + 531) if (lambda p: p[2] > 90 and p[0] < 40 and p[1] < 40)(shot.pixel(xx, y))]
        check(xs, "no slider handle on row %d" % y)
        centre = (xs[0] + xs[-1]) / 2
        return (centre - sx - 10) * 255 / 510

    def open_from_menu(first=False):
        # The menus keep their last item: Options, then Audio Control Panel.
        k(g, *(["Down", "Down", "Return"] if first else ["Return"]))
        time.sleep(0.5)
        k(g, *(["Down", "Down", "Return"] if first else ["Return"]))
        shot = wait_panel()
        check(shot is not None, "the audio control panel did not open")
        return shot

    shot = open_from_menu(first=True)
    g.save_png(shot, g.file("panel.png"))
    check(inked(shot, (x1 + 3, y1 + F + 4, x1 + 120, y1 + 2 * F + 3), PANEL_FILL) > 40,
          "no 'Playing: menu.xm' line")
    check(abs(handle_value(shot, sound_y) - 255) < 4 and abs(handle_value(shot, music_y) - 180) < 4,
          "the sliders do not show 255 and 180")

    # Music Volume: the tune is as loud as the slider says, at once; no test sound.
    g.move(W - 5, H - 5)
    at_default = listen(g, 3.0)
    levels = {}
    for mx in (sx + 120, sx + 525, sx + 2):
        g.click(mx, music_y)
        check(g.wait_until(lambda: abs(handle_value(g.screenshot(), music_y) - value_at(mx)) < 4, timeout=10),
              "the music slider did not move to %d" % value_at(mx))
        levels[value_at(mx)] = listen(g, 3.0)
    quiet_value = value_at(sx + 120)
    check(at_default > LOUD, "the menu music is not heard (%d)" % at_default)
    check(levels[255] > at_default * 1.1, "255 is not louder than 180: %s, %d" % (levels, at_default))
    check(levels[quiet_value] < at_default * 0.6, "%d is not quieter than 180: %s, %d" % (quiet_value, levels, at_default))
    check(levels[0] < QUIET, "music heard at volume 0: %s" % levels)

    # Rev Stereo flips its line.
    before = g.screenshot()
    no_end = rightmost_ink(before, rev_line, PANEL_FILL)
    g.click(*rev)
    g.move(W - 5, H - 5)
    time.sleep(0.5)
    yes_end = rightmost_ink(g.screenshot(), rev_line, PANEL_FILL)
    check(yes_end > no_end + 3, "'Rev Stereo: No' did not become 'Yes' (%d, %d)" % (no_end, yes_end))

    # Defaults: No keeps, Yes gives 255, 180 and normal stereo.
    g.click(sx + 200, sound_y)
    set_sound = value_at(sx + 200)
    g.move(W - 5, H - 5)

    def asked():
        return g.wait_until(lambda: (lambda s: s if s.count(TITLE_BLUE, (0, H // 2 - 60, W - 1, H // 2), tolerance=20)
                                     > 1000 else None)(g.screenshot()), timeout=10)

    g.click(*defaults)
    check(asked() is not None, "Defaults did not ask")
    g.save_png(g.screenshot(), g.file("defaults_question.png"))
    k(g, "Escape")                     # No
    time.sleep(0.8)
    shot = g.wait_until(lambda: (lambda s: s if panel_open(s) else None)(g.screenshot()), timeout=10)
    check(shot is not None, "the panel did not come back after No")
    check(abs(handle_value(shot, sound_y) - set_sound) < 4, "No changed the sound volume")
    check(rightmost_ink(shot, rev_line, PANEL_FILL) == yes_end, "No changed Rev Stereo")
    g.click(*defaults)
    check(asked() is not None, "Defaults did not ask the second time")
    k(g, "Return")                     # Yes
    time.sleep(0.8)
    shot = wait_panel()
    check(shot is not None, "the panel did not come back after Yes")
    check(abs(handle_value(shot, sound_y) - 255) < 4 and abs(handle_value(shot, music_y) - 180) < 4,
          "Yes did not give 255 and 180")
    check(rightmost_ink(shot, rev_line, PANEL_FILL) == no_end, "Yes did not give 'Rev Stereo: No'")

    # Load: "Open Music File" in the music folder; into mine\, bonus.s3m plays.
    fx, fy = (W - 630) // 2, (H - 470) // 2
    row_h = F + 1

    def row(i):
        return fx + 60, fy + 10 + row_h * i + row_h // 2

    def rows(shot):
        return [inked(shot, (fx + 11, fy + 11 + row_h * i, fx + 200, fy + 9 + row_h * (i + 1)), LIST_FILL)
                for i in range(8)]

    def selector_open():
        return g.wait_until(lambda: (lambda s: s if s.pixel(fx + 300, fy - 8)[2] > 200 and
                                     s.count(LIST_FILL, (fx + 12, fy + 60, fx + 470, fy + 300), tolerance=8) > 40000
                                     else None)(g.screenshot()), timeout=10)

    k(g, "F3")
    shot = selector_open()
    check(shot is not None, "Load did not open the file selector")
    g.save_png(shot, g.file("selector.png"))
    r = rows(shot)
    # "..", "mine\", assault.s3m, level1.xm, level2.mp3, menu.xm, ramagard.s3m
    check(all(n > 20 for n in r[:7]) and r[7] == 0, "rows of the music folder: %s" % r)
    def rows_now():
        g.move(fx + 400, fy + 400)     # the pointer off the rows
        time.sleep(0.5)
        return rows(g.screenshot())

    g.move(*row(1))
    double_click(g)
    r = rows_now()
    if r[2] != 0:                      # a busy machine missed the double click
        g.move(*row(1))
        double_click(g)
        r = rows_now()
    check(r[1] > 20 and r[2] == 0, "mine\\ did not open: %s" % r)
    g.move(*row(1))

    def bonus_playing():
        return any(l.startswith("Playing music from") and "bonus.s3m" in l for l in g.log_lines())

    double_click(g)
    if not g.wait_until(bonus_playing, timeout=5):
        double_click(g)
    check(g.wait_until(bonus_playing, timeout=20), "bonus.s3m did not play: %s" % g.log_lines()[-5:])
    check(wait_panel() is not None, "the panel did not come back after Load")
    g.move(W - 5, H - 5)
    check(listen(g, 3.0) > LOUD, "the chosen module is not heard")

    k(g, "F3")
    shot = selector_open()
    check(shot is not None, "the second Load did not open the file selector")
    r = rows_now()
    check(r[1] > 20 and r[2] == 0, "the second Load did not start in mine\\: %s" % r)
    k(g, "Escape")                     # Cancel: nothing changes
    check(wait_panel() is not None, "the panel did not come back after Cancel")

    # Dragging the sound slider sounds the volume test; stop the music first.
    k(g, "s")
    time.sleep(1.0)
    check(listen(g, 1.0) < QUIET, "Stop did not stop the music")
    start = g.sound_bytes()
    g.move(sx + 300, sound_y)
    g.xdo("mousedown", "1")
    for mx in range(sx + 300, sx + 150, -10):
        g.move(mx, sound_y)
    g.xdo("mouseup", "1")
    dragged = value_at(sx + 160)
    # A busy machine writes the mix out late: wait for it.
    check(g.wait_until(lambda: g.sound_level(start) > LOUD, timeout=15),
          "no volume test sound within 15 s of dragging the sound slider (level %d)" % g.sound_level(start))
    check(g.wait_until(lambda: abs(handle_value(g.screenshot(), sound_y) - dragged) < 4, timeout=10),
          "the drag did not end at %d" % dragged)

    # Esc, F5 and Enter close the panel.
    for key in ("Escape", "F5", "Return"):
        g.move(W - 5, H - 5)
        k(g, key)
        check(g.wait_until(lambda: is_menu(g.screenshot()), timeout=10), "%s did not close the panel" % key)
        if key != "Return":
            open_from_menu()

    # F5 in play: the same panel; play goes on after it.
    k(g, "Up", "Up", "Return")         # New Game
    check(g.wait_until(lambda: "Compiled base\\maps\\level1.c" in g.log_lines(), timeout=30),
          "the first map did not start")
    time.sleep(1.0)
    k(g, "F5")
    shot = wait_panel()
    check(shot is not None, "F5 in play did not open the panel")
    g.save_png(shot, g.file("panel_in_play.png"))
    k(g, "Escape")
    time.sleep(1.0)
    a = g.screenshot()
    check(not panel_open(a), "Esc did not close the panel in play")
    g.hold("Up", 0.6)
    time.sleep(0.8)
    b = g.screenshot()
    moved = sum(1 for yy in range(0, H, 2) for xx in range(0, W, 2) if a.pixel(xx, yy) != b.pixel(xx, yy))
    check(moved > 2000, "play did not go on after the panel")
    k(g, "Escape")
    wait_for_menu(g)

    # F5 in the map editor: the same panel, and the editor again after it.
    def editor_open(shot):
        return (not is_menu(shot) and not panel_open(shot) and
                shot.count(TITLE_BLUE, (0, 0, W - 1, F + 2), tolerance=20) > W * 5)

    k(g, "Down", "Return")             # Tools
    time.sleep(0.5)
    k(g, "Return")                     # Map Editor
    check(g.wait_until(lambda: editor_open(g.screenshot()), timeout=30), "the map editor did not open")
    k(g, "F5")
    check(wait_panel() is not None, "F5 in the map editor did not open the panel")
    k(g, "Escape")
    check(g.wait_until(lambda: editor_open(g.screenshot()), timeout=10), "the editor did not come back")
    k(g, "Escape")
    time.sleep(0.8)
    k(g, "Return")                     # Yes, leave the editor
    wait_for_menu(g)
    k(g, "Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)

    audio = read_ini(g)["audio"]
    check(audio.get("SoundVolume") == str(dragged), "SoundVolume is %r, not %d" % (audio.get("SoundVolume"), dragged))
    check(audio.get("MusicVolume") == "180", "MusicVolume is %r" % audio.get("MusicVolume"))
    check(audio.get("ReverseStereo") == "0", "ReverseStereo is %r" % audio.get("ReverseStereo"))
    check("mine" in audio.get("MusicLoadPath", "") and audio.get("MusicLoadPath", "").endswith("bonus.s3m"),
          "MusicLoadPath is %r" % audio.get("MusicLoadPath"))
    errors = [l for l in g.log_lines() if l.startswith(("AUD_PlayMusic", "AUD_Music_"))]
    check(not errors, "music errors: %s" % errors)
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
