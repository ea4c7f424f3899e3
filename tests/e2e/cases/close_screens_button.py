# The window's close button with each screen of close_screens open.
from close_screens import close_each_screen

close_each_screen("the close button", lambda g: g.close_window())
