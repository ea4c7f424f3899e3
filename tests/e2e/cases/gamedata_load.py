# Starting with -LogMessages logs the sample game's definition counts and no
# failure of the sample data; with an empty "base\game\" the game still starts
# and logs the counts of its built-in records. Esc ends it either way.
import os
import shutil

from harness import Game, check


def run(empty_game_folder):
    with Game() as g:
        if empty_game_folder:
            folder = g.file(os.path.join("base", "game"))
            shutil.rmtree(folder)
            os.mkdir(folder)
        g.start("-LogMessages")
        g.wait_for_window()
        g.wait_until(lambda: any(l.startswith("LoadData: Added") and "object types" in l
                                 for l in g.log_lines()), timeout=30)
        # The menu reads the key only once loading is over: press until it ends.
        g.wait_until(lambda: g.key("Escape") or not g.running(), timeout=30, step=0.5)
        rc = g.wait_exit(30)
        check(rc == 0, "exit code %s" % rc)
        return g.log_lines()


lines = run(False)
counts = [l for l in lines if l.startswith("LoadData: Added")]
check(counts == ["LoadData: Added 2 maps", "LoadData: Added 8 power ups",
                 "LoadData: Added 6 object classes", "LoadData: Added 5 object types"],
      "counts of the sample data: %s" % counts)
bad = [l for l in lines if "Unable to" in l or "not found" in l or "No frames" in l
       or "has no object class" in l]
check(bad == [], "the sample data gave errors: %s" % bad)

lines = run(True)
counts = [l for l in lines if l.startswith("LoadData: Added")]
check(counts == ["LoadData: Added 0 maps", "LoadData: Added 1 power ups",
                 "LoadData: Added 0 object classes", "LoadData: Added 0 object types"],
      "counts with no definition files: %s" % counts)
