#!/usr/bin/env python3
"""Without a display the game says so on one line and exits, instead of running on with no window."""

import os
import subprocess
import tempfile

from harness import runner
from harness.checks import Failure, check


def unused_display():
    """A display number that no X server serves here."""
    number = 900
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def test_without_a_display_the_game_exits_with_one_line(ctx):
    with tempfile.TemporaryDirectory() as home:
        os.mkdir(os.path.join(home, "files"))
        for display in (unused_display(), None):
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
            # No Wayland compositor's socket where one is looked for by default.
            env["XDG_RUNTIME_DIR"] = home
            if display:
                env["DISPLAY"] = display
            try:
                result = subprocess.run([ctx.binary], cwd=home, env=env, stdin=subprocess.DEVNULL,
                                        capture_output=True, timeout=20)
            except subprocess.TimeoutExpired:
                raise Failure(f"with DISPLAY={display} the game ran on without a window")
            lines = result.stderr.decode(errors="replace").splitlines()
            check(result.returncode != 0, f"with DISPLAY={display} the game exited with code 0")
            check(len(lines) == 1 and "no display" in lines[0],
                  f"with DISPLAY={display} the game wrote {lines!r} instead of one line saying there is no display")


if __name__ == "__main__":
    runner.main([test_without_a_display_the_game_exits_with_one_line])
