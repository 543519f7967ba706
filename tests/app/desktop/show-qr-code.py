#!/usr/bin/env python3
"""Shows a picture in a window of its own, native on Wayland (GDK_BACKEND=wayland), and touches
READY once the compositor has drawn it.

Usage: show-qr-code.py PICTURE READY
"""
import pathlib
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    picture, ready = sys.argv[1], pathlib.Path(sys.argv[2])
    window = Gtk.Window(title="QR code")
    window.add(Gtk.Image.new_from_file(picture))
    window.connect("destroy", Gtk.main_quit)

    def drawn(*_):
        GLib.timeout_add(300, lambda: ready.touch() and False)
        return False

    window.connect("map-event", drawn)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
