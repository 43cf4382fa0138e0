#!/usr/bin/env python3
"""Writes the site of one build into a folder of its own, holding only what is deployed: the page, its service
worker and its manifests, which keep their names and are revalidated, and every other file under a name that
carries a hash of its content, which a server may let browsers keep for good. A template names a file by its
plain name in triple braces ({{{ zavolant.wasm }}}) and gets its hashed name; the page takes {{{ fill.js }}}
(and any other inlined file) whole, {{{ data:TITLE.jpg }}} (any file given as --data) as a data: URL, and
{{{ SITE }}}, the hashed names and sizes of the game's files; the worker
takes {{{ BUILD }}} and {{{ FILES }}}, every file with the SHA-256 of its content. Each text file and the game's
big files get pre-compressed siblings (.br with brotli, .gz with gzip -9) for servers that send them as they are.

usage: build_site.py SITE --page HTML --worker JS --manifest JSON... --inline FILE... --data FILE...
                     --hashed FILE..."""

import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess

COMPRESSED = (".html", ".js", ".webmanifest", ".wasm", ".data", ".bin")
DATA_TYPES = {".jpg": "image/jpeg", ".png": "image/png"}


def digest(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(path, data):
    stem, extension = os.path.splitext(os.path.basename(path))
    return f"{stem}.{digest(data)[:12]}{extension}"


def filled(template, values):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key, value in values.items():
        text = text.replace("{{{ " + key + " }}}", value)
    if "{{{ " in text:
        raise SystemExit(f"build_site.py: {template} names a file that the site does not have: "
                         f"{text[text.index('{{{ '):][:40]!r}")
    return text


def compress(path):
    """Writes path.br and path.gz where they are smaller than the file."""
    size = os.path.getsize(path)
    for suffix, command in ((".br", ["brotli", "-q", "11", "-f", "-o", path + ".br", path]),
                            (".gz", ["sh", "-c", 'gzip -9 -n -c "$1" > "$1.gz"', "gzip", path])):
        subprocess.run(command, check=True)
        if os.path.getsize(path + suffix) >= size:
            os.remove(path + suffix)


def data_url(path):
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return f"data:{DATA_TYPES[os.path.splitext(path)[1].lower()]};base64,{data}"


def build(site, page, worker, manifests, inline, data_files, hashed):
    """Writes the site into the folder `site`, replacing what it held; returns the build's name."""
    partial = site.rstrip("/") + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)
    names, sums = {}, []
    for path in hashed:
        with open(path, "rb") as f:
            data = f.read()
        name = names[os.path.basename(path)] = hashed_name(path, data)
        with open(os.path.join(partial, name), "wb") as f:
            f.write(data)
        sums.append([name, digest(data)])
    sizes = {kind: os.path.getsize(next(p for p in hashed if p.endswith("zavolant." + kind))) for kind in ("wasm", "data")}
    values = dict(names)
    for path in inline:
        with open(path, encoding="utf-8") as f:
            values[os.path.basename(path)] = f.read().strip()
    for path in data_files:
        values["data:" + os.path.basename(path)] = data_url(path)
    values["SITE"] = json.dumps({"files": names, "sizes": sizes})
    texts = {"index.html": filled(page, values)}
    for manifest in manifests:
        texts[os.path.basename(manifest)] = filled(manifest, values)
    for name, text in texts.items():
        sums.append([name, digest(text.encode())])
    build_name = digest(json.dumps(sorted(sums)).encode())[:16]
    texts["sw.js"] = filled(worker, {"BUILD": build_name, "FILES": json.dumps(sorted(sums))})
    for name, text in texts.items():
        with open(os.path.join(partial, name), "w", encoding="utf-8") as f:
            f.write(text)
    for name in os.listdir(partial):
        if name.endswith(COMPRESSED):
            compress(os.path.join(partial, name))
    shutil.rmtree(site, ignore_errors=True)
    os.rename(partial, site)
    return build_name


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--page", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--manifest", nargs="+", required=True)
    parser.add_argument("--inline", nargs="*", default=[])
    parser.add_argument("--data", nargs="*", default=[])
    parser.add_argument("--hashed", nargs="+", required=True)
    args = parser.parse_args()
    build(args.site, args.page, args.worker, args.manifest, args.inline, args.data, args.hashed)


if __name__ == "__main__":
    main()
