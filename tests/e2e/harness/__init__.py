"""Drives the real game binary under a private Xvfb, for the end-to-end tests and the whole-program
benchmark: checks (failures and waits), display (Xvfb, window manager, the X connection), pictures
(screenshots and pixels), game (one game process and its input), screens (what the game's screens
look like), runner (the test cases' context and command line).

Everything is found on screenshots: ticks may be dropped on a loaded machine, so nothing is inferred
from elapsed time. A step that acts and then looks for a passing sight returns the picture in which
it saw it, so that no later wait asks for something that may already be gone.
"""
