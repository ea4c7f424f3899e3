# With no "mub3d.ini" the game opens at 1024 by 768 and writes all twenty keys
# with their defaults at exit; a second run with its own file uses the screen
# size from it, keeps a key the game does not know and writes FirstPerson 7
# back as 1. "-logmessages" in any case opens the day's message log, in UTC.
import datetime
import glob
import os
import re

from harness import Game, check

DEFAULTS = {
    "game": {"FirstPerson": "0", "CameraHeight": "1000", "InvertMouse": "0", "MouseSensitivity": "10"},
    "audio": {"SoundVolume": "255", "MusicVolume": "180", "ReverseStereo": "0",
              "SoundTravelDistance": "2000", "MusicLoadPath": "base\\music\\"},
    "video": {"ScreenWidth": "1024", "ScreenHeight": "768", "bpp": "32", "FlatShaded": "0",
              "EnableLighting": "1", "EnableFog": "1", "SpriteHeightOffset": "2"},
    "other": {"MapEditorGridSize": "0", "AutoWaypointConnect": "0", "ImageImportPath": "",
              "ImageExportPath": ""},
}


def read_ini(path):
    sections, section = {}, None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = sections.setdefault(line[1:line.index("]")], {})
            elif "=" in line and section is not None:
                key, value = line.split("=", 1)
                section[key.strip()] = value.strip()
    return sections


def game_window_size(g):
    """Width and height of the program's named window, once it shows."""
    def named():
        ids = g.xdo("search", "--onlyvisible", "--pid", str(g.proc.pid), "").stdout.split()
        for w in ids:
            if g.xdo("getwindowname", w).stdout.strip():
                geo = g.xdo("getwindowgeometry", "--shell", w).stdout
                vals = dict(l.split("=", 1) for l in geo.split() if "=" in l)
                return (int(vals["WIDTH"]), int(vals["HEIGHT"]))
        return None
    return g.wait_until(named, timeout=30)


def run(g, *args):
    g.start(*args)
    g.wait_for_window()
    size = game_window_size(g)
    g.wait_until(lambda: g.key("Escape") or not g.running(), timeout=30, step=0.5)
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    return size


with Game() as g:
    before = datetime.datetime.now(datetime.timezone.utc).date()
    size = run(g, "-logmessages")
    after = datetime.datetime.now(datetime.timezone.utc).date()
    check(size == (1024, 768), "window %s, not 1024 by 768" % (size,))
    ini = read_ini(g.file("mub3d.ini"))
    check(ini == DEFAULTS, "settings written: %s" % ini)

    names = [os.path.basename(p) for p in glob.glob(g.file("MessageLog *.txt"))]
    expected = {"MessageLog %s.txt" % d.isoformat() for d in (before, after)}
    check(len(names) == 1 and names[0] in expected, "message logs: %s" % names)
    with open(g.file(names[0])) as f:
        for line in f:
            check(re.match(r"\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d: ", line), "log line %r" % line)

with Game() as g:
    with open(g.file("mub3d.ini"), "w") as f:
        f.write("[game]\nFirstPerson = 7\nMyOwnKey = stays\n\n"
                "[video]\nScreenWidth = 800\nScreenHeight = 600\n\n[notes]\nwho = me\n")
    size = run(g)
    check(size == (800, 600), "window %s, not 800 by 600" % (size,))
    ini = read_ini(g.file("mub3d.ini"))
    check(ini["game"]["FirstPerson"] == "1", "FirstPerson written as %r" % ini["game"]["FirstPerson"])
    check(ini["game"]["MyOwnKey"] == "stays", "unknown key lost: %s" % ini["game"])
    check(ini.get("notes") == {"who": "me"}, "unknown section lost: %s" % ini)
    check(ini["video"]["ScreenWidth"] == "800", "screen width written as %s" % ini["video"])
    check(len(ini["other"]) == 4 and len(ini["audio"]) == 5, "missing keys: %s" % ini)
    check(glob.glob(g.file("MessageLog *.txt")) == [], "a log without -LogMessages")
