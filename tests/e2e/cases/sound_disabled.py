# Without a usable sound device the game says so once in the toolkit's
# message box, then starts and plays without sound and ends with 0.
import time

from harness import Game, check
from menu_screen import boxes, is_menu, wait_for_menu

TITLE_BLUE = (0, 0, 255)


def box_shown(g):
    s = g.screenshot()
    w, h = s.width, s.height
    return s if s.count(TITLE_BLUE, (w // 4, h // 4, w * 3 // 4, h * 3 // 4), tolerance=8) > 1500 else None


with Game(sound="none") as g:
    g.start("-LogMessages")
    g.wait_for_window()
    shot = g.wait_until(lambda: box_shown(g), timeout=40, step=0.5)
    check(shot is not None, "no message box about the sound card")
    g.save_png(shot, g.file("nosound.png"))
    # Nothing goes on until it is answered.
    time.sleep(1.0)
    check(box_shown(g) is not None, "the message box went away by itself")
    check(not any(l.startswith("LoadData:") for l in g.log_lines()), "loading went on behind the box")
    g.key("Return")
    wait_for_menu(g)
    check(box_shown(g) is None, "a second message box")
    lines = g.log_lines()
    check("AUD_PreLoadSamples: No samples are being loaded because sound is disabled" in lines,
          "the sounds were loaded: %s" % lines[:5])
    check("AUD_InitAudio: Audio Initialised" not in lines, "audio claims to be up")

    # A silent game: New Game, drive, fire, leave.
    g.key("Down")
    g.key("Up")
    g.key("Return")
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    time.sleep(1.5)
    g.hold("Right", 0.5)
    g.hold("Control_L", 0.5)
    g.xdo("keydown", "q")  # the voice overlay draws nothing without sound
    time.sleep(0.3)
    g.xdo("keyup", "q")
    check(g.running(), "the game ended")
    g.key("Escape")
    wait_for_menu(g)
    check(box_shown(g) is None, "a message box after the game")
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
