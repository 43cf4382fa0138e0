#!/usr/bin/env python3
"""Serves the site folder as `make serve-web` does and has Lighthouse score it as a phone and as a desktop sees
it, printing each category's score and any failed audit of compression, caching, installability or layout shift.

usage: lighthouse.py LIGHTHOUSE_PROGRAM SITE"""

import json
import os
import subprocess
import sys
import tempfile

from serve_site import SiteServer

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
WATCHED = ("uses-text-compression", "uses-long-cache-ttl", "installable-manifest", "cumulative-layout-shift",
           "largest-contentful-paint", "first-contentful-paint", "total-blocking-time", "speed-index")


def score(program, url, form, out):
    command = [program, url, "--quiet", "--output=json", f"--output-path={out}",
               "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=--headless=new --no-sandbox"]
    if form == "desktop":
        command.append("--preset=desktop")
    subprocess.run(command, check=True, env={**os.environ, "CHROME_PATH": os.environ.get("CHROME_PATH",
                                                                                         "/usr/bin/chromium")})
    with open(out) as f:
        report = json.load(f)
    scores = {name: round(100 * (report["categories"][name]["score"] or 0)) for name in CATEGORIES}
    print(f"{form}: " + ", ".join(f"{name} {value}" for name, value in scores.items()))
    for audit in WATCHED:
        found = report["audits"].get(audit)
        if found:
            print(f"  {audit}: {found.get('displayValue', '')} (score {found.get('score')})")
    failed = [a["title"] for a in report["audits"].values()
              if a.get("score") is not None and a["score"] < 0.9 and a.get("scoreDisplayMode") in ("binary", "numeric",
                                                                                                   "metricSavings")]
    if failed:
        print("  below 90: " + "; ".join(failed))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, site = sys.argv[1:]
    server = SiteServer(os.path.abspath(site)).start()
    try:
        with tempfile.TemporaryDirectory(prefix="zavolant-lighthouse-") as folder:
            for form in ("mobile", "desktop"):
                score(program, server.url, form, os.path.join(folder, form + ".json"))
    finally:
        server.close()


if __name__ == "__main__":
    main()
