# The sample game's first map with the world running: the road tank follows
# its waypoint chain, the compound's turrets turn to the player and fire
# when it comes in range, and the player's object stops at the compound's
# brick wall instead of driving through it. The sample scripts get a few
# lines more that log what they receive; the console puts the player in
# place, as a tester would.
import os

from harness import Game, check
from hud_screen import console_until
from menu_screen import wait_for_menu

CONCRETE, GRASS = 160, 20   # inside and outside the compound (tools/worldgen)
ROAD_TANK = 1
TURRETS = {3, 4, 5}


def inject(path, anchor, line):
    with open(path) as f:
        text = f.read()
    check(anchor in text, "%s has no %r" % (path, anchor))
    with open(path, "w") as f:
        f.write(text.replace(anchor, anchor + "\n" + line, 1))


def append(path, text):
    with open(path, "a") as f:
        f.write("\n" + text + "\n")


def lines_starting(g, prefix):
    return [t for t in g.log_lines() if t.startswith(prefix)]


PLAYER = "SC_GetPlayerObjectId()"

with Game() as g:
    level1 = g.file(os.path.join("base", "maps", "level1.c"))
    game = g.file(os.path.join("base", "game", "game.c"))
    for n in (2, 3):
        inject(level1, "void OnWaypointReached_%d(int id) {" % n,
               '  SC_ConsoleMessage("waypoint %d reached by " + id);' % n)
    inject(game, "void OnFireWeapon(int weapon, float x, float y, float z, float yaw, float pitch, int owner) {",
           '  if (owner != PlayerId) SC_ConsoleMessage("enemy fired " + owner);')
    append(level1, 'void OnPlayerOverTile_%d(int x, int y) { SC_ConsoleMessage("over concrete " + x + " " + y); }\n'
                   'void OnPlayerOverTile_%d(int x, int y) { SC_ConsoleMessage("over grass " + x + " " + y); }'
           % (CONCRETE, GRASS))

    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(g.wait_until(lambda: "Compiled base\\maps\\level1.c" in g.log_lines(), timeout=40),
          "the first map's script was not compiled")

    # The road tank drives its chain: waypoint 2, then 3, in that order.
    check(g.wait_until(lambda: "waypoint 3 reached by %d" % ROAD_TANK in g.log_lines(), timeout=120),
          "the road tank did not reach its third waypoint: %s" % lines_starting(g, "waypoint"))
    order = [t for t in lines_starting(g, "waypoint") if t.endswith("by %d" % ROAD_TANK)]
    check(order[:2] == ["waypoint 2 reached by 1", "waypoint 3 reached by 1"], "waypoints out of order: %s" % order)

    # West of the compound, facing its west wall (tile column 44), god mode
    # on so the turrets cannot end the run. Driving east crosses grass and
    # then stops: no concrete tile is ever reached through the wall.
    check(console_until(g, "god", "God mode on"), "the console did not take the command")
    check(console_until(g, 'SC_SetObjectCoords(%s, %d, %d, true); SC_SetObjectAngle(%s, 64); '
                           'SC_ConsoleMessage("placed");' % (PLAYER, 40 * 32, 12 * 32 + 8, PLAYER), "placed"),
          "the console did not place the player")
    g.hold("Right", 4)
    grass = [tuple(map(int, t.split()[2:4])) for t in lines_starting(g, "over grass")]
    check(any(x >= 42 for x, y in grass), "the player did not drive east up to the wall: %s" % grass[-5:])
    check(not lines_starting(g, "over concrete"), "the player passed the wall: %s" % lines_starting(g, "over concrete"))

    # Inside the compound the turrets turn to the player and fire.
    check(console_until(g, 'SC_SetObjectCoords(%s, 1480, 400, true); SC_ConsoleMessage("inside");' % PLAYER,
                        "inside"), "the console did not put the player inside the compound")
    fired = lambda: {int(t.split()[2]) for t in lines_starting(g, "enemy fired")} & TURRETS
    check(g.wait_until(fired, timeout=60), "no turret fired at the player")
    check(g.running(), "the game ended")
    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
