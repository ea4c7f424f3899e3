# The mix as the sound card plays it, at the default volumes (music 180,
# sound 255): the menu's tune, then a fight on the second map with the
# player in the middle of it, first over the map's MP3 and then over the
# loudest sample tune, never reach full scale. A WAV whose header gives a
# sample rate of 0 is refused at load with its reason.
import array
import os
import time

from harness import Game, check
from menu_screen import wait_for_menu

FULL = 32767      # a sample at full scale: the mix was cut off there
LOUD = 30000
HEARD = 2000      # music and fight peak far above this

START = "void OnMapStart() {"
# The player in god mode at the west end of the northern bridge, with a
# rocket launcher, in reach of the map's gunboats and bank tanks.
FIGHT = ('  SC_SetObjectIndestructible(SC_GetPlayerObjectId(), 1);\n'
         '  SC_SetObjectCoords(SC_GetPlayerObjectId(), 1104, 496, true);\n'
         '  SC_SetObjectAngle(SC_GetPlayerObjectId(), 64);\n'
         '  SC_GiveItem("Rocket Launcher", 1);\n'
         '  SC_GiveItem("Rocket", 99);\n'
         '  SC_ConsoleMessage("fight placed");')


def samples(g, start, end):
    """The captured samples between two marks, as offsets from silence."""
    with open(g.sound_path, "rb") as f:
        f.seek(start)
        raw = f.read(max(0, end - start) // 4 * 4)
    a = array.array("H")
    a.frombytes(raw)
    return [v - 32768 for v in a]


def measure(name, values):
    peak = max((abs(v) for v in values), default=0)
    full = sum(1 for v in values if abs(v) >= FULL)
    loud = sum(1 for v in values if abs(v) > LOUD)
    rms = (sum(v * v for v in values) / len(values)) ** 0.5 if values else 0
    print("%s: %d samples, peak %d, %d at full scale, %d above %d, rms %.0f"
          % (name, len(values), peak, full, loud, LOUD, rms))
    return peak, full


with Game(sound="capture") as g:
    # The second map first, with its own tune.
    maplist = g.file(os.path.join("base", "game", "MapList.ini"))
    with open(maplist, "w") as f:
        f.write("[info]\nMapsCount = 1\n\n[map0]\nmap = base\\maps\\level2.map\nmusic = level2.mp3\n")
    level = g.file(os.path.join("base", "maps", "level2.c"))
    with open(level) as f:
        text = f.read()
    check(START in text, "the second map's script has no map start")
    with open(level, "w") as f:
        f.write(text.replace(START, START + "\n" + FIGHT))
    # A damaged sound: rate 0, which would hold its voice for good.
    with open(g.file(os.path.join("base", "sound", "still.wav")), "wb") as f:
        f.write(b"RIFF" + (36 + 8).to_bytes(4, "little") + b"WAVEfmt " + (16).to_bytes(4, "little")
                + bytes([1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 16, 0]) + b"data"
                + (8).to_bytes(4, "little") + bytes(8))

    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    refused = ("AUD_PreLoadWav: Error reading wave file: base\\sound\\still.wav "
               "(its sample rate 0 Hz is outside 1000 to 192000 Hz)")
    check(refused in g.log_lines(), "the rate-0 sound was not refused with its reason: %s"
          % [l for l in g.log_lines() if "still" in l])
    check(g.wait_until(lambda: "Playing music from base\\music\\menu.xm..." in g.log_lines(), timeout=10),
          "the menu's tune did not start")

    # The menu's tune alone.
    start = g.sound_bytes()
    check(g.wait_until(lambda: g.sound_bytes() - start > 8 * 176400, timeout=30),
          "the card took no sound from the menu")
    menu_peak, menu_full = measure("menu tune", samples(g, start, g.sound_bytes()))

    # The fight over the map's MP3, then over the loudest sample tune.
    g.key("Return")
    check(g.wait_until(lambda: "fight placed" in g.log_lines(), timeout=40), "the fight was not placed")
    check(g.wait_until(lambda: "Playing music from base\\music\\level2.mp3..." in g.log_lines(), timeout=10),
          "the map's tune did not start")
    g.key("2")
    fight = g.sound_bytes()
    g.xdo("keydown", "Control_L")
    try:
        time.sleep(6)
        g.xdo("keyup", "Control_L")
        g.console('SC_PlayMusic("assault.s3m");')
        check(g.wait_until(lambda: "Playing music from base\\music\\assault.s3m..." in g.log_lines(),
                           timeout=10), "the fight's second tune did not start")
        g.xdo("keydown", "Control_L")
        time.sleep(6)
    finally:
        g.xdo("keyup", "Control_L")
    values = samples(g, fight, g.sound_bytes())
    fight_peak, fight_full = measure("fight", values)
    blasts = [l for l in g.log_lines() if l.startswith("Destroyed object")]
    print("objects destroyed in the fight:", len(blasts))

    check(menu_peak > HEARD, "the menu's tune was not heard (%d)" % menu_peak)
    check(fight_peak > HEARD, "the fight was not heard (%d)" % fight_peak)
    check(menu_full == 0, "the menu's tune reached full scale %d times" % menu_full)
    check(fight_full == 0, "the fight reached full scale %d times" % fight_full)

    check(g.running(), "the game ended")
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
