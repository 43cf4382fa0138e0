#!/usr/bin/env python3
"""Serves the site folder (build-web/site) as a static host should: each file with its type (the wasm as
application/wasm), its pre-compressed sibling where the browser accepts it (.br before .gz, with Vary), the files
whose names carry their content's hash kept by browsers for a year as immutable, the page, the worker and the
manifest revalidated at every use (ETag, 304), and nothing outside the folder or beside what is deployed.

usage: serve_site.py [--bind ADDRESS] [--port PORT] SITE"""

import argparse
import collections
import http.server
import os
import re
import threading
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json; charset=utf-8", ".png": "image/png", ".jpg": "image/jpeg",
         ".data": "application/octet-stream", ".bin": "application/octet-stream"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
FOREVER = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def cache_control(name):
    return FOREVER if HASHED.search(name) else REVALIDATE


def accepted(header):
    """The encodings that an Accept-Encoding header accepts."""
    out = set()
    for part in (header or "").split(","):
        coding, _, params = part.strip().partition(";")
        q = re.search(r"q=([0-9.]+)", params)
        if coding and (not q or float(q.group(1)) > 0):
            out.add(coding.strip().lower())
    return out


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = path.lstrip("/") or "index.html"
        self.server.requested.append(name)
        plain = os.path.join(self.server.folder, name)
        extension = os.path.splitext(name)[1]
        if "/" in name or name.startswith(".") or extension not in TYPES or not os.path.isfile(plain):
            return self.send_error(404)
        wanted = accepted(self.headers.get("Accept-Encoding"))
        encoding, file = next(((coding, plain + suffix) for coding, suffix in ENCODINGS
                               if coding in wanted and os.path.isfile(plain + suffix)), (None, plain))
        stat = os.stat(file)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        for held in self.server.held.get(name, ()):
            status = held()
            if status:
                return self.send_error(status)
        self.server.encodings[name] = encoding
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", TYPES[extension])
        self.send_header("Cache-Control", cache_control(name))
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == tag:
            self.send_header("Content-Length", "0")
            return self.end_headers()
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(file, "rb") as f:
                data = f.read()
            self.wfile.write(data)
            self.server.sent[name] += len(data)


class SiteServer(http.server.ThreadingHTTPServer):
    """The site folder served from a thread; `requested` lists the names asked for, `sent` counts the bytes of
    content sent by name, `encodings` the encoding last sent by name, and `held` holds functions that each answer for
    a name calls first (a slow server), which may give a status to answer instead (a missing file)."""

    daemon_threads = True

    def __init__(self, folder, address=("127.0.0.1", 0), verbose=False):
        super().__init__(address, SiteHandler)
        self.folder, self.verbose = folder, verbose
        self.requested, self.sent, self.encodings = [], collections.Counter(), {}
        self.held = collections.defaultdict(list)
        self.url = f"http://{address[0]}:{self.server_address[1]}/"

    def start(self):
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self

    def close(self):
        self.shutdown()
        self.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("site")
    args = parser.parse_args()
    server = SiteServer(os.path.abspath(args.site), (args.bind, args.port), verbose=True)
    print(f"Zavolant: {server.url} (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
