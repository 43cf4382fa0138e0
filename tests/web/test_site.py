"""The site folder as `make serve-web` serves it, without a browser (run_check.py runs each check): only what is
deployed, each text file and big file beside its .br and .gz, and the server's answers: the encoding that the
browser accepts, the file's type, a year's immutable lifetime for the files whose names carry their hash, a
revalidation for the page, the worker and the manifest, and nothing of the build folder."""

import gzip
import os
import re
import subprocess
import sys
import urllib.error
import urllib.request

from browser import free_port

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness.checks import Failure, check, wait_until  # noqa: E402

BROWSER = None
KEPT_NAMES = {"index.html", "sw.js", "manifest.webmanifest", "manifest.en.webmanifest"}
HASHED = re.compile(r"zavolant\.[0-9a-f]{12}\.(js|wasm|data)|pictures\.[0-9a-f]{12}\.bin|[a-z0-9-]+\.[0-9a-f]{12}\.png")
COMPRESSED = (".html", ".js", ".webmanifest", ".wasm", ".data", ".bin")


def check_deployed_files(s):
    """The folder holds the page, its worker and manifest, and files named by their hash, each text file and big
    file with a .br and a .gz sibling that unpack to it (brotli's own tool, and gzip)."""
    names = sorted(os.listdir(s.folder))
    plain = [n for n in names if not n.endswith((".br", ".gz"))]
    for name in plain:
        check(name in KEPT_NAMES or HASHED.fullmatch(name), f"the site holds {name}, which is not deployed")
    check(KEPT_NAMES <= set(plain), f"the site lacks {KEPT_NAMES - set(plain)}")
    for name in plain:
        if not name.endswith(COMPRESSED):
            continue
        path = os.path.join(s.folder, name)
        with open(path, "rb") as f:
            data = f.read()
        with gzip.open(path + ".gz") as f:
            check(f.read() == data, f"{name}.gz does not unpack to {name}")
        unpacked = subprocess.run(["brotli", "-d", "-c", path + ".br"], capture_output=True, check=True).stdout
        check(unpacked == data, f"{name}.br does not unpack to {name}")
        check(os.path.getsize(path + ".br") < len(data), f"{name}.br is no smaller than {name}")
    for name in names:
        if name.endswith((".br", ".gz")):
            check(name[:-3] in plain, f"{name} is beside no file")


def ask(url, headers=None):
    try:
        with urllib.request.urlopen(urllib.request.Request(url, headers=headers or {}), timeout=30) as answer:
            return answer.status, dict(answer.headers), answer.read()
    except urllib.error.HTTPError as error:
        return error.code, dict(error.headers), error.read()


def check_served(s):
    """`make serve-web`'s server (tools/web/serve_site.py) answers each file in the encoding asked for, with its
    type, its lifetime and a tag that a revalidation answers with 304; and nothing else, nor what lies beside the
    site in the build folder."""
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve_site.py"), "--port",
                               str(port), s.folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    base = f"http://127.0.0.1:{port}/"
    try:
        wait_until(lambda: ask_or_none(base), 10, "the server to answer")
        names = [n for n in os.listdir(s.folder) if not n.endswith((".br", ".gz"))]
        wasm = next(n for n in names if n.endswith(".wasm"))
        for name in names + [""]:
            path = os.path.join(s.folder, name or "index.html")
            with open(path, "rb") as f:
                data = f.read()
            lifetime = "no-cache" if (name or "index.html") in KEPT_NAMES else "public, max-age=31536000, immutable"
            for accepts, encoding, sibling in (("br, gzip", "br", ".br"), ("gzip, deflate", "gzip", ".gz"),
                                               ("br;q=0, gzip;q=0", None, ""), (None, None, "")):
                if not os.path.exists(path + sibling):
                    encoding, sibling = None, ""
                status, headers, body = ask(base + name, {"Accept-Encoding": accepts} if accepts else {})
                check(status == 200, f"/{name} answers {status}")
                check(headers.get("Content-Encoding") == encoding, f"/{name} for {accepts!r} comes as "
                      f"{headers.get('Content-Encoding')}, not {encoding}")
                with open(path + sibling, "rb") as f:
                    check(body == f.read(), f"/{name} for {accepts!r} is not the file {name}{sibling}")
                check(headers.get("Cache-Control") == lifetime, f"/{name} has the lifetime "
                      f"{headers.get('Cache-Control')!r}, not {lifetime!r}")
                check("Accept-Encoding" in headers.get("Vary", ""), f"/{name} does not vary with the encoding")
                status, _, _ = ask(base + name, {"If-None-Match": headers["ETag"], **(
                    {"Accept-Encoding": accepts} if accepts else {})})
                check(status == 304, f"/{name} revalidated answers {status}, not 304")
            check(len(data) > 0, f"/{name} is empty")
        types = {wasm: "application/wasm", "index.html": "text/html", "manifest.webmanifest": "application/manifest+json",
                 "manifest.en.webmanifest": "application/manifest+json", "sw.js": "text/javascript"}
        for name, kind in types.items():
            got = ask(base + name)[1].get("Content-Type", "")
            check(got.split(";")[0] == kind, f"/{name} comes as {got}, not {kind}")
        for name in ("CMakeCache.txt", "build.ninja", "compile_commands.json", "../CMakeCache.txt",
                     "%2e%2e/CMakeCache.txt", "zavolant.js", "nothing.html"):
            status = ask(base + name)[0]
            check(status == 404, f"/{name} answers {status}, not 404")
    finally:
        server.terminate()
        server.wait(10)


def ask_or_none(url):
    try:
        return ask(url)[0] == 200
    except (OSError, Failure):
        return False


CHECKS = [check_deployed_files, check_served]
