# Music as a player hears it, from the sound card's mix captured to a file:
# the menu's tune within a second of the menu, each map's own (the second an
# MP3), the last map's music still playing in the menu after Esc, and a
# script's music functions: stop is silence, pause and resume, a paused tune
# sought to its start stays silent until resumed.
#
# While the game is paused (P) nothing but the music sounds: the world's loop
# sounds die away without updates.
import time

from harness import Game, check
from menu_screen import wait_for_menu

def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def logged(g, text, times=1, timeout=40):
    return g.wait_until(lambda: count(g, text) >= times, timeout=timeout)


def listen(g, seconds):
    return g.listen(seconds)


LOUD = 300   # music at the default volume peaks far above this
QUIET = 20   # silence is exactly 0


def statement(g, text, settle=0.6):
    """Runs a script statement from the console, then pauses the game so
    that only the music is heard."""
    g.console(text)
    time.sleep(settle)   # the queued statement runs on the next tick
    g.key("p")
    time.sleep(1.0)      # loop sounds die away


with Game(sound="capture") as g:
    g.start("-logmessages")
    g.wait_for_window()
    check(logged(g, "AUD_InitAudio: Audio Initialised", timeout=30), "the sound card did not come up")

    # The menu's tune, within a second of its start.
    check(logged(g, "Playing music from base\\music\\menu.xm..."), "the menu music did not start")
    started = time.time()
    heard = g.wait_until(lambda: g.sound_level() > LOUD, timeout=5, step=0.05)
    check(heard and time.time() - started < 1.0,
          "no music within a second of the menu (%.2f s)" % (time.time() - started))
    wait_for_menu(g)
    check(listen(g, 1.0) > LOUD, "the menu music stopped")

    # New Game: the first map's tune.
    g.key("Return")
    check(logged(g, "Playing music from base\\music\\level1.xm..."), "the first map's music did not start")
    check(logged(g, "Compiled base\\maps\\level1.c"), "the first map did not start")
    g.key("p")
    time.sleep(1.0)
    check(listen(g, 1.0) > LOUD, "the first map's music is not heard")
    g.key("p")

    # Stop, then a script's own tune, pause and resume, seek while paused.
    statement(g, "SC_StopMusic();")
    check(listen(g, 1.0) < QUIET, "music heard after SC_StopMusic")
    g.key("p")
    statement(g, 'SC_PlayMusic("assault.s3m");')
    check(count(g, "Playing music from base\\music\\assault.s3m...") == 1, "SC_PlayMusic did not start the tune")
    check(listen(g, 1.0) > LOUD, "the script's tune is not heard")
    g.key("p")
    statement(g, "SC_TogglePauseMusic();")
    check(listen(g, 1.0) < QUIET, "music heard while paused by SC_TogglePauseMusic")
    g.key("p")
    statement(g, "SC_MusicSeekToStart();")
    check(listen(g, 1.0) < QUIET, "a paused tune sought to its start was heard")
    g.key("p")
    statement(g, "SC_TogglePauseMusic();")
    check(listen(g, 1.0) > LOUD, "music not heard after resuming")
    g.key("p")
    statement(g, "SC_MusicSeekToStart();")
    check(listen(g, 1.0) > LOUD, "music not heard after SC_MusicSeekToStart")
    g.key("p")

    # The level ends: the second map plays its MP3.
    g.console("SC_EndLevel();")
    check(logged(g, "Playing music from base\\music\\level2.mp3..."), "the second map's music did not start")
    check(logged(g, "Compiled base\\maps\\level2.c"), "the second map did not start")
    g.key("p")
    time.sleep(1.0)
    check(listen(g, 1.0) > LOUD, "the second map's MP3 is not heard")
    g.key("p")

    # Esc: the menu shows while the last map's music plays on.
    g.key("Escape")
    wait_for_menu(g)
    check(listen(g, 1.0) > LOUD, "no music in the menu after the game")
    check(count(g, "Playing music from base\\music\\menu.xm...") == 1, "the menu restarted its music")
    errors = [l for l in g.log_lines() if l.startswith(("AUD_PlayMusic", "AUD_Music_"))]
    check(not errors, "music errors: %s" % errors)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "the game did not exit cleanly")
