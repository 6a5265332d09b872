#!/usr/bin/python3
"""Prints the text boxes a running program shows, read through the desktop's accessibility
interface (AT-SPI): one line per box, "name<TAB>text<TAB>whole", where name is the box's
accessible name (the caption of its label) and whole is "yes" when the text fits the box's text area
on the screen and "no" when it is wider, so that part of it is cut off.

Usage: accessible_boxes.py PID        (exit 2: the program is not on the accessibility bus)
With CS_DEBUG set it also prints, on stderr, how wide each text is against its box.
"""
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


# Pixels at either side of a box that belong to its frame and padding, not to its text: the border
# (1), the padding of the skin (3) and the line edit's own margin (2).
FRAME = 6


def fits(node, box, count):
    """Whether the text's characters, laid side by side, fit the box's text area. Qt reports the
    characters' places from the box's left edge whatever the alignment and scrolling, so their
    span is what is compared, not their places."""
    if count == 0:
        return True
    first = Atspi.Text.get_character_extents(node, 0, Atspi.CoordType.SCREEN)
    last = Atspi.Text.get_character_extents(node, count - 1, Atspi.CoordType.SCREEN)
    span = last.x + last.width - first.x
    if "CS_DEBUG" in os.environ:
        print(f"  {node.get_name()}: text {span} px in a box {box.width} px wide", file=sys.stderr)
    return span <= box.width - 2 * FRAME


def main():
    pid = int(sys.argv[1])
    app = find_application(pid)
    if app is None:
        return 2
    for node in walk(app):
        if node.get_role() not in (Atspi.Role.TEXT, Atspi.Role.ENTRY):
            continue
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        if "Text" not in node.get_interfaces():
            continue
        count = Atspi.Text.get_character_count(node)
        text = Atspi.Text.get_text(node, 0, count)
        box = node.get_extents(Atspi.CoordType.SCREEN)
        whole = fits(node, box, count)
        print(f"{node.get_name()}\t{text}\t{'yes' if whole else 'no'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
