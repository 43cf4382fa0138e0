#!/usr/bin/env python3
"""Runs one check of a module of the page's tests in a headless Chromium of its own, against the site folder, or
lists the checks of modules (each as MODULE.CHECK, with " alone" after those that time the game's answers and so
run alone). A failure says why, keeps the last screenshot in the evidence folder, and exits with 1.

usage: run_check.py --list MODULE...
       run_check.py MODULE CHECK SITE EVIDENCE_FOLDER"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import run_check  # noqa: E402


def load(name):
    """The module of this folder, by its file: the end-to-end tests, whose folder the modules put first on the
    path, name some of theirs alike."""
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--list":
        for name in sys.argv[2:]:
            module = load(name)
            for check in module.CHECKS:
                alone = " alone" if check in getattr(module, "ALONE", ()) else ""
                print(f"{name}.{check.__name__.removeprefix('check_')}{alone}")
        return
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    name, check, site, evidence = sys.argv[1:]
    module = load(name)
    found = [c for c in module.CHECKS if c.__name__.removeprefix("check_") == check]
    if not found:
        sys.exit(f"run_check.py: {name} has no check {check}")
    run_check(module, found[0], os.path.abspath(site), os.path.abspath(evidence))


if __name__ == "__main__":
    main()
