#!/usr/bin/env python3
"""The Wine cache's first users, from an empty cache: a maker killed (SIGKILL) in the middle of the
template, then four tools/wine/run.sh at once, as a build's test listings start them. All four succeed,
one template and one prefix are made, and nothing half-made or running is left of the killed maker.
  test_wine_first_use.py PROGRAM.exe [--tools DIR]   DIR: the Wine helpers tried (tools/wine)"""

import argparse
import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINESERVER = "/usr/lib/wine/wineserver"
USERS = 4
TEMPLATE_MADE = "making the Wine prefix template"
OPTIONS = argparse.Namespace()


def wine_processes_of(prefix):
    """The processes whose Wine prefix is `prefix`."""
    found = []
    for environ in glob.glob("/proc/[0-9]*/environ"):
        try:
            with open(environ, "rb") as f:
                variables = f.read().split(b"\0")
        except OSError:
            continue
        if b"WINEPREFIX=" + prefix.encode() in variables:
            found.append(int(environ.split("/")[2]))
    return found


class FirstUse(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="zavolant-wine-first-use-")
        self.cache = os.path.join(self.tmp.name, "zavolant", "wine")
        self.env = dict(os.environ, XDG_CACHE_HOME=self.tmp.name)
        for name in ("ZAVOLANT_WINE_CACHE", "WINEPREFIX"):
            self.env.pop(name, None)

    def tearDown(self):
        for prefix in glob.glob(os.path.join(self.cache, "*")):
            if os.path.isdir(prefix):
                subprocess.run([WINESERVER, "-k"], env=dict(self.env, WINEPREFIX=prefix), capture_output=True)
        self.tmp.cleanup()

    def kill_a_maker_mid_template(self):
        """Starts the tests' prefix, and kills its maker hard once wineboot is writing the template; Wine's
        own processes go on."""
        maker = subprocess.Popen([os.path.join(OPTIONS.tools, "make_prefix.sh"), os.path.join(self.cache, "tests")],
                                 env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not glob.glob(os.path.join(self.cache, "template-*.partial*", "drive_c", "windows")):
            self.assertIsNone(maker.poll(), "the maker ended before it began the template")
            self.assertLess(time.monotonic(), deadline, "no template begun in a minute")
            time.sleep(0.1)
        half_made = glob.glob(os.path.join(self.cache, "template-*.partial*"))[0]
        maker.kill()
        maker.wait()
        return half_made

    def test_killed_maker_then_concurrent_first_users(self):
        half_made = self.kill_a_maker_mid_template()
        self.assertTrue(wine_processes_of(half_made), "the killed maker's wineboot is meant to outlive it")

        users = [subprocess.Popen([os.path.join(OPTIONS.tools, "run.sh"), OPTIONS.program, "--gtest_list_tests"],
                                  env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for _ in range(USERS)]
        said = [user.communicate(timeout=240) for user in users]
        for user, (out, err) in zip(users, said):
            self.assertEqual(user.returncode, 0, f"a first user failed:\n{err}")
            self.assertIn(".\n", out, "the program listed no tests")
        errors = "".join(err for _, err in said)
        self.assertEqual(errors.count(TEMPLATE_MADE), 1, errors)
        self.assertEqual(errors.count("making the Wine prefix " + os.path.join(self.cache, "tests")), 1, errors)

        folders = sorted(name for name in os.listdir(self.cache) if os.path.isdir(os.path.join(self.cache, name)))
        self.assertEqual(len(folders), 2, folders)
        self.assertTrue(folders[0].startswith("template-") and ".partial" not in folders[0], folders)
        self.assertEqual(folders[1], "tests")
        self.assertEqual(wine_processes_of(half_made), [], "Wine still runs in the killed maker's template")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--tools", default=os.path.join(ROOT, "tools", "wine"))
    parser.parse_args(sys.argv[1:], namespace=OPTIONS)
    unittest.main(argv=sys.argv[:1])
