# SIGTERM (a desktop's log-out) with each screen of close_screens open.
import signal

from close_screens import close_each_screen

close_each_screen("SIGTERM", lambda g: g.proc.send_signal(signal.SIGTERM))
