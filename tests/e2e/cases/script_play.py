# The sample game played through its scripts: the machine gun's fire event
# spawns bullets whose hits wear a compound turret down until its death
# events run; the player's death shows the death image and Space replays the
# map; the objective (the compound cleared, back on the landing pad) ends the
# first map and the second starts; its objective ends the game with "Well
# done" and the menu returns. The console puts the player in place.

from harness import Game, check
from hud_screen import console_until
from menu_screen import wait_for_menu


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def logged(g, text, times=1, timeout=30):
    return g.wait_until(lambda: count(g, text) >= times, timeout=timeout)


PLAYER = "SC_GetPlayerObjectId()"

with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(logged(g, "Compiled base\\maps\\level1.c"), "the first map's script was not compiled")

    # Inside the compound, facing the turret with ID 3, safe from the others.
    check(console_until(g, "god", "God mode on"), "the console did not take the command")
    check(console_until(g, 'SC_SetObjectCoords(%s, 1480, 400, true); SC_SetObjectAngle(%s, 64); '
                           'SC_ConsoleMessage("placed");' % (PLAYER, PLAYER), "placed"),
          "the console did not place the player")
    # Four seconds of fire kill it; a busy machine runs fewer ticks in that
    # time, and the player holds the trigger longer.
    for _ in range(4):
        g.hold("Control_L", 4)
        if logged(g, "Destroyed object 3 (1 so far)", timeout=5):
            break
    check(logged(g, "Destroyed object 3 (1 so far)", timeout=10), "the turret was not shot dead")
    check(logged(g, "2 turrets left in the compound."), "the turret's death event did not run")

    # The player's death and the replay.
    check(console_until(g, "god", "God mode off"), "god mode did not end")
    check(console_until(g, "SC_SetObjectHits(%s, 0);" % PLAYER, "Your vehicle is destroyed. Press Space to try again."),
          "the player's death event did not run")
    g.wait_until(lambda: False, timeout=1)
    g.screenshot("dead")
    g.key("space")
    check(logged(g, "Compiled base\\maps\\level1.c", times=2), "Space did not replay the map")

    # The compound cleared, back onto the pad: the first map is complete.
    check(console_until(g, "SC_SetObjectHits(3, 0); SC_SetObjectHits(4, 0); SC_SetObjectHits(5, 0);",
                        "The compound is clear. Return to the landing pad!"), "the compound was not cleared")
    check(console_until(g, 'SC_SetObjectCoords(%s, 128, 128, true); SC_ConsoleMessage("on the pad");' % PLAYER,
                        "on the pad"), "the console did not put the player on the pad")
    for _ in range(3):
        g.hold("Right", 0.2)
        if logged(g, "First Landing complete.", timeout=5):
            break
    check(logged(g, "First Landing complete."), "the pad did not end the map")
    check(logged(g, "Compiled base\\maps\\level2.c"), "the second map did not start")

    # The keep's turret falls: the last map is complete.
    check(console_until(g, "SC_SetObjectHits(9, 0);", "The fortress has fallen. River Crossing complete."),
          "the fortress did not fall")
    check(logged(g, "Well done"), "no \"Well done\" after the last map")
    wait_for_menu(g)
    errors = [l for l in g.log_lines() if " : ERR : " in l or "failed" in l]
    check(errors == [], "script errors: %s" % errors)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
