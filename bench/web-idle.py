#!/usr/bin/env python3
"""How much of a core the page uses while its program idles: the tab's main-thread task time
over SECONDS of a run that waits for input (headless Chromium, tests/web/browser.py).

usage: bench/web-idle.py SITE_DIR [SECONDS] [QUERY...]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402


def task_seconds(page):
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def main():
    site = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    queries = sys.argv[3:] or ["", "?program=pictor"]
    server, browser = Server(site, site), Browser()
    try:
        for query in queries:
            page = browser.page()
            page.call("Performance.enable")
            page.open(server.url + query)
            page.wait_for("typeof stereonPage !== 'undefined' && stereonPage.state === 'running' "
                          "&& stereonPage.presents > 0")
            time.sleep(1)  # past the start
            before, started = task_seconds(page), time.monotonic()
            time.sleep(seconds)
            used = (task_seconds(page) - before) / (time.monotonic() - started)
            print("idle %s: %.2f %% of a core" % (query or "stereon", 100 * used))
            page.close()
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
