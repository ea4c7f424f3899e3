# Without the toolkit datafile the program says so and ends with code 1.
from harness import Game, check

with Game(with_pymdat=False) as g:
    g.start()
    rc = g.wait_exit(60)
    check(rc == 1, "exit code %s" % rc)
    check(g.messages() == ["Unable to read standard font from datafile"],
          "messages: %s" % g.messages())
