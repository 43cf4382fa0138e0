#!/usr/bin/env python3
"""Writes the page and its service worker for one build of the site. The page names the build of the game's files
(zavolant.js, .wasm, .data) in its requests for them; the service worker keeps every file of the site with the
SHA-256 of its content, in a cache named after that build, so that it takes only files of its build and answers
a page with the files of the page's own build.

usage: build_site.py SITE PAGE_TEMPLATE WORKER_TEMPLATE --game FILE... --files FILE...
  (the files named from the site folder; writes index.html and sw.js there)"""

import argparse
import hashlib
import json
import os


def sums(site, names):
    out = []
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            out.append([name, hashlib.sha256(f.read()).hexdigest()])
    return out


def write(path, text):
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


def from_template(template, values):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key, value in values.items():
        text = text.replace("{{{ " + key + " }}}", value)
    return text


def build(site, page, worker, game, files):
    """Writes the site's index.html and sw.js; returns the build's name."""
    game_sums = sums(site, game)
    name = hashlib.sha256(json.dumps(game_sums).encode()).hexdigest()[:16]
    write(os.path.join(site, "index.html"), from_template(page, {"BUILD": name}))
    every = sums(site, ["index.html", *files]) + game_sums
    write(os.path.join(site, "sw.js"), from_template(worker, {"BUILD": name, "FILES": json.dumps(every),
                                                              "GAME": json.dumps(game)}))
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("page")
    parser.add_argument("worker")
    parser.add_argument("--game", nargs="+", required=True)
    parser.add_argument("--files", nargs="*", default=[])
    args = parser.parse_args()
    build(args.site, args.page, args.worker, args.game, args.files)


if __name__ == "__main__":
    main()
