# The sound effects as a player hears them, with the sound card's mix
# captured to a file. The menu is silent until the player moves in it; then
# MenuMove, MenuSelect on New Game, the map script's game message, the
# machine gun, a pick-up, the console's PlaySound. A tank's engine loop
# beside the player goes quiet soon after the tank leaves hearing range. Q
# shows the voice overlay.
# The music is turned down and positional sound reaches 400 units, so that
# only what the player does is heard.
import os
import time

from harness import Game, check
from menu_screen import boxes, is_menu, wait_for_menu

START = "void OnMapStart() {"
# A tank that never fires, 90 units right of the start, and an ammunition
# pick-up on the way to it.
PLACE = ('  TestTank = SC_AddGameObject(SC_GetObjectTypeNumber("Tank"), 250, 100, 0);\n'
         '  SC_SetObjectNoAttack(TestTank, 1);\n'
         '  SC_AddPowerUp(SC_GetPowerUpNumber("Ammo"), 90, 200);')
PAD = "void OnPlayerOverTile_162(int x, int y) {"
# The player's first move on the pad sends the tank far out of hearing.
AWAY = '  if (TestTank != -1) SC_SetObjectCoords(TestTank, 2400, 2400, true);\n  TestTank = -1;'

QUIET = 300    # the loudest sample that still counts as silence
LOUD = 2000    # a sound played at the effect volume peaks far above this


def level_during(g, action, seconds):
    start = g.sound_bytes()
    action()
    time.sleep(seconds)
    end = g.sound_bytes()
    return g.sound_level(start, end), start, end


with Game(sound="capture") as g:
    level = g.file(os.path.join("base", "maps", "level1.c"))
    with open(level) as f:
        text = f.read()
    check(START in text and PAD in text, "the first map's script has no map start or pad event")
    with open(level, "w") as f:
        f.write("int TestTank = -1;\n" + text.replace(START, START + "\n" + PLACE).replace(PAD, PAD + "\n" + AWAY))
    with open(g.file("mub3d.ini"), "w") as f:
        f.write("[audio]\nMusicVolume = 0\nSoundTravelDistance = 400\n")

    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    time.sleep(1)
    lines = g.log_lines()
    check("AUD_InitAudio: Audio Initialised" in lines, "no audio start-up line: %s" % lines[:5])
    at = lines.index("AUD_InitAudio: Audio Initialised")
    check(lines[at + 1].endswith(" voices") and int(lines[at + 1].split()[0]) > 0,
          "no voice count: %s" % lines[at + 1])
    check(lines[at + 2] == "Sound volume 255, music volume 0", "volumes: %s" % lines[at + 2])
    # Loading names no sound as missing, and every sound the sample's
    # definitions name is found.
    missing = [l for l in lines if "No such sound effect" in l]
    check(not missing, "sounds the sample lacks: %s" % missing)

    # Nothing played before the player did anything.
    check(g.sound_bytes() > 0, "the sound card's output is not captured")
    check(g.sound_level() <= QUIET, "sound before the player acted: %d" % g.sound_level())
    t0, b0 = time.time(), g.sound_bytes()

    heard, _, _ = level_during(g, lambda: g.key("Down"), 0.5)
    check(heard > LOUD, "moving in the menu was not heard (%d)" % heard)
    g.key("Up")
    time.sleep(0.6)
    quiet, _, _ = level_during(g, lambda: None, 0.5)
    check(quiet <= QUIET, "the menu does not fall silent (%d)" % quiet)
    selected, _, _ = level_during(g, lambda: g.key("Return"), 0.4)
    check(selected > LOUD, "choosing New Game was not heard (%d)" % selected)
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    # How many bytes the card takes per second of wall time, to turn marks into times.
    rate = (g.sound_bytes() - b0) / (time.time() - t0)

    # The map script's first game message, with its sound.
    msg = "Recon: three turrets hold the compound in the east."
    check(g.wait_until(lambda: msg in g.log_lines(), timeout=10), "no map-start message")
    time.sleep(1.5)

    # The tank's engine hums beside the player; it is the only sound.
    hum, _, _ = level_during(g, lambda: None, 0.6)
    check(hum > QUIET, "no engine loop from the tank beside the player (%d)" % hum)

    # Q held: the overlay, white lines down the left from y 60.
    g.xdo("keydown", "q")
    time.sleep(0.4)
    overlay = g.screenshot("voices")
    g.xdo("keyup", "q")
    time.sleep(0.3)
    without = g.screenshot()
    lines_box = (5, 60, 300, 200)
    check(overlay.count((255, 255, 255), lines_box, tolerance=30) > 4 * without.count((255, 255, 255), lines_box, tolerance=30) + 100,
          "no voice overlay while Q is held")

    # The first move on the pad sends the tank away: its loop stops.
    moved = g.sound_bytes()
    g.hold("Down", 0.15)
    time.sleep(1.5)
    samples = g.sound_samples(moved, g.sound_bytes())
    window = int(rate * 0.05) // 4 * 2  # 50 ms of samples
    loud_until = 0
    for i in range(0, len(samples), window):
        if max((abs(v) for v in samples[i:i + window]), default=0) > QUIET:
            loud_until = i + window
    stopped_after = loud_until * 2 / rate
    check(stopped_after <= 0.9, "the loop went on %.2f s after the key press" % stopped_after)
    # The pad's game message starts in the tick that sends the tank away; it
    # is far louder than the engine.
    levels = [max((abs(v) for v in samples[i:i + window]), default=0) for i in range(0, len(samples), window)]
    onset = next((k for k, v in enumerate(levels) if v > hum + 3000), None)
    check(onset is not None, "the pad's message was not heard: %s" % levels)
    left_for = (loud_until - onset * window) * 2 / rate
    check(left_for <= 0.8, "the loop went on %.2f s after the tank left" % left_for)
    print("engine loop stopped %.2f s after the key press, %.2f s after the tank left" % (stopped_after, left_for))
    after = g.sound_level(g.sound_bytes() - int(rate * 0.4) // 4 * 4, None)
    check(after <= QUIET, "still sound after the tank left (%d)" % after)
    check(g.wait_until(lambda: "Destroy the three turrets, then return to this pad." in g.log_lines(), timeout=5),
          "the pad's message did not come")

    # The machine gun.
    gun, _, _ = level_during(g, lambda: g.hold("Control_L", 0.5), 0.3)
    check(gun > LOUD, "the machine gun was not heard (%d)" % gun)
    time.sleep(1.0)

    # The ammunition lies below the start: driving over it takes it, with its sound.
    before = g.log_lines().count("Ammo")
    pick, _, _ = level_during(g, lambda: g.hold("Down", 1.2), 0.3)
    check(g.log_lines().count("Ammo") == before + 1, "the ammunition was not picked up")
    check(pick > LOUD, "the pick-up was not heard (%d)" % pick)

    # The console's PlaySound, by a name in another case.
    time.sleep(1.0)
    quiet, _, _ = level_during(g, lambda: None, 0.4)
    check(quiet <= QUIET, "not quiet before the console (%d)" % quiet)
    played, _, _ = level_during(g, lambda: g.console("PlaySound FANFARE"), 0.2)
    check(played > LOUD, "the console's PlaySound was not heard (%d)" % played)

    missing = [l for l in g.log_lines() if "No such sound effect" in l]
    check(not missing, "sounds the sample lacks in play: %s" % missing)
    check(g.running(), "the game ended")
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
