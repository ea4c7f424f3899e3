"""What a screenshot of the toolkit's file selector shows: its window, 630 by
470 pixels in the middle of the screen, a blue title bar over a light list.
Shared by the cases that pick files."""
LIST_FILL = (220, 220, 220)


def origin(shot):
    return (shot.width - 630) // 2, (shot.height - 470) // 2


def is_selector(shot):
    fx, fy = origin(shot)
    return (shot.pixel(fx + 300, fy - 8)[2] > 200 and
            shot.count(LIST_FILL, (fx + 12, fy + 60, fx + 470, fy + 300), tolerance=8) > 40000)


def wait_for_selector(g, timeout=20):
    """The screenshot once the file selector is on the screen, else None."""
    return g.wait_until(lambda: (lambda s: s if is_selector(s) else None)(g.screenshot()), timeout=timeout)
