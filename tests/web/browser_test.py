#!/usr/bin/env python3
"""The browser build plays a child's first visit in headless Chromium, scripted, and must end where the
desktop build ends: the same scene tree (the toy car on the sofa, the bedroom door open), the same frame
on screen within a small tolerance, and no error in the page's log. Then a real touch through the
browser's own input (not the game's script) must reach the game.

  tests/web/browser_test.py [--page build/web] [--desktop build/release/app/sprout] [--out build/web-test]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 960, 540
SCRIPT = os.path.join(ROOT, "tests", "web", "session.script")


def read_png(data):
    """Pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of RGBA bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {color}, interlace {interlace})")
    channels = 4 if color == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line if channels == 4 else bytearray(
            b for i in range(0, stride, 3) for b in (line[i], line[i + 1], line[i + 2], 255)))
        previous = line
    return width, height, rows


def compare_pictures(first, second):
    """Mean difference per channel (0-255) and the share of pixels where some channel differs by more
    than a quarter of its range."""
    (width, height, rows_a), (width_b, height_b, rows_b) = first, second
    if (width, height) != (width_b, height_b):
        raise ValueError(f"sizes differ: {width}x{height} and {width_b}x{height_b}")
    total, far = 0, 0
    for row_a, row_b in zip(rows_a, rows_b):
        for x in range(0, width * 4, 4):
            differences = [abs(row_a[x + c] - row_b[x + c]) for c in range(3)]
            total += sum(differences)
            far += max(differences) > 64
    return total / (width * height * 3), far / (width * height)


def objects_by_path(dump):
    return {entry["path"]: entry for entry in dump["objects"]}


def session_results(dump):
    """What the session must have done, read from a dump: failures as sentences."""
    problems = []
    objects = objects_by_path(dump)
    cars = [path for path in objects if path.endswith("/Toy Car")]
    if not any(path.startswith("Room/Sofa/Things/") for path in cars):
        problems.append(f"the toy car is not on the sofa's place for things (it is at {cars})")
    leaf = objects.get("Bedroom Door/Leaf")
    if leaf is None or leaf["localRotation"][1] < 90:
        problems.append("the bedroom door's leaf did not swing open")
    way_out = objects.get("Bedroom Door/Way Out")
    if way_out is None or not way_out["activeInHierarchy"]:
        problems.append("the bedroom door does not show its way out")
    return problems


def compare_dumps(desktop, web):
    """The web run's tree against the desktop's: the same objects, active alike, at the same places."""
    problems = []
    if desktop["frame"] != web["frame"]:
        problems.append(f"the runs ended at frames {desktop['frame']} (desktop) and {web['frame']} (web)")
    ours, theirs = objects_by_path(desktop), objects_by_path(web)
    for path in sorted(set(ours) ^ set(theirs)):
        problems.append(f"{path} is only in the {'desktop' if path in ours else 'web'} run")
    for path in sorted(set(ours) & set(theirs)):
        a, b = ours[path], theirs[path]
        if a["activeInHierarchy"] != b["activeInHierarchy"]:
            problems.append(f"{path} is {'active' if a['activeInHierarchy'] else 'inactive'} on the desktop only")
        distance = max(abs(x - y) for x, y in zip(a["worldPosition"], b["worldPosition"]))
        if distance > 0.01:
            problems.append(f"{path} is at {b['worldPosition']} on the web, {a['worldPosition']} on the desktop")
    return problems[:20]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, format, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def wait_for_state(browser, wanted, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = browser.evaluate("(document.getElementById('state') || {}).textContent || ''")
        if state == wanted:
            return True
        time.sleep(0.25)
    return False


def page_text(browser, element):
    return browser.evaluate(f"document.getElementById('{element}').textContent")


# Both runs ask the simulated ad service for no fill: a window's full-screen ad waits for a grown-up's
# tap, which a headless run does not.
def run_desktop(desktop, out):
    picture, dump = os.path.join(out, "desktop.png"), os.path.join(out, "desktop.json")
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # A settings store of its own, empty like the fresh browser profile's: a first visit in both.
    with tempfile.TemporaryDirectory(prefix="sprout-settings-") as settings:
        subprocess.run([desktop, "--headless", "--size", f"{WIDTH}x{HEIGHT}", "--script", SCRIPT, "--screenshot",
                        picture, "--dump", dump, "--ads", "nofill", "--log-level", "error", "--settings",
                        os.path.join(settings, "settings.sqlite")], check=True, env=environment)
    with open(picture, "rb") as file:
        picture_bytes = file.read()
    with open(dump) as file:
        return picture_bytes, json.load(file)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "release", "app", "sprout"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    parser.add_argument("--timeout", type=float, default=600, help="seconds the page may take")
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for needed in ("index.html", "index.js", "index.wasm", "index.data"):
        if not os.path.isfile(os.path.join(arguments.page, needed)):
            sys.exit(f"browser test: {arguments.page}/{needed} is missing: build the page first")

    failures, passed = [], 0

    def check(name, problems):
        nonlocal passed
        if problems:
            failures.append(name)
            print(f"FAILED {name}:\n  " + "\n  ".join(problems))
        else:
            passed += 1
            print(f"ok {name}")

    desktop_picture, desktop_dump = run_desktop(arguments.desktop, arguments.out)
    check("the desktop run plays the session", session_results(desktop_dump))

    # The page's files with the script beside them, served from this machine only.
    site = tempfile.mkdtemp(prefix="sprout-site-")
    for name in os.listdir(arguments.page):
        os.symlink(os.path.join(os.path.abspath(arguments.page), name), os.path.join(site, name))
    shutil.copy(SCRIPT, os.path.join(site, "session.script"))
    server = serve(site)
    address = f"http://127.0.0.1:{server.server_port}/"
    browser = Browser(1280, 800)
    try:
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        started = time.monotonic()
        browser.call("Page.navigate", {"url": address + f"?script=session.script&size={WIDTH}x{HEIGHT}"
                                                        "&report=1&timer=1&log-level=info&ads=nofill"})
        finished = wait_for_state(browser, "finished", arguments.timeout)
        seconds = time.monotonic() - started
        log = page_text(browser, "log")
        with open(os.path.join(arguments.out, "web.log"), "w") as file:
            file.write(log)
        if not finished:
            check("the page plays the session to its end", [f"not finished after {seconds:.0f} s; log's end:\n" +
                                                             log[-2000:]])
            raise SystemExit(1)
        first_frame = browser.evaluate("Module.firstFrameMilliseconds")
        print(f"the page: first frame after {first_frame:.0f} ms, the session in {seconds:.1f} s")
        errors = [line for line in log.splitlines() if "[error]" in line or "Page error" in line]
        check("the page's log has no errors", errors[:10])
        web_dump = json.loads(page_text(browser, "dump"))
        with open(os.path.join(arguments.out, "web.json"), "w") as file:
            json.dump(web_dump, file, indent=1)
        check("the page plays the session", session_results(web_dump))
        check("the page's scene tree is the desktop's", compare_dumps(desktop_dump, web_dump))
        web_picture = base64.b64decode(page_text(browser, "screenshot"))
        with open(os.path.join(arguments.out, "web.png"), "wb") as file:
            file.write(web_picture)
        mean, far = compare_pictures(read_png(desktop_picture), read_png(web_picture))
        print(f"the pictures: mean difference {mean:.2f} of 255, {far * 100:.2f}% of pixels far apart")
        # Scaling and blending differ a little between the browser's WebGL and SDL's software
        # renderer; a different frame (another scene, a moved thing, a shut door) differs far more.
        check("the page's last frame is the desktop's", [] if mean < 3.0 and far < 0.01 else
              [f"mean difference {mean:.2f}, {far * 100:.2f}% far apart (see {arguments.out})"])

        # The next visit starts with the settings the first one wrote (read before the game runs).
        settings = settings_fingerprint(browser)
        browser.call("Page.navigate", {"url": address + "?scene=playground&frames=10&timer=1"})
        restored = settings_fingerprint(browser, save=False) if wait_for_state(browser, "running", 120) else None
        check("the settings store outlives the page", [] if settings and restored == settings else
              [f"the first visit left {settings}, the next one found {restored}"])
        # Fingers and the mouse through the browser itself, not the game's script: each drags the
        # playground's cup off the table.
        for pointer in ("touch", "mouse"):
            check(f"a {pointer} drag in the browser moves a thing", drag_in_browser(browser, address, pointer))
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(site, ignore_errors=True)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


CUP = "Room/Furniture/Table/Places/Point 1/Cup"
SETTINGS_FILE = "/persist/SproutStreet/settings.sqlite"


def settings_fingerprint(browser, save=True):
    """The settings file's size and checksum as the page sees it; with `save`, once the page has put it
    into the browser's storage. None when there is no such file."""
    if save:
        browser.evaluate("saveToBrowser()")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and browser.evaluate("syncing"):
            time.sleep(0.1)
    return browser.evaluate(f"""(() => {{
        if (!Module.FS.analyzePath("{SETTINGS_FILE}").exists) return null;
        const bytes = Module.FS.readFile("{SETTINGS_FILE}");
        let sum = 0;
        for (const byte of bytes) sum = (sum * 31 + byte) >>> 0;
        return bytes.length + ":" + sum;
    }})()""")


def drag_in_browser(browser, address, pointer):
    """Drags the playground's cup from the table with a browser finger or mouse; the cup must have left
    its place on the table when the run ends."""
    browser.call("Page.navigate", {"url": address + f"?scene=playground&frames=600&size={WIDTH}x{HEIGHT}"
                                                    "&report=1&timer=1"})
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and not browser.evaluate("window.Module && Module.firstFrameMilliseconds"):
        time.sleep(0.1)
    time.sleep(2.0)  # the curtains open
    # The cup stands at (429, 285) from the top left of the 960x540 screen; it goes to the right.
    path = [(429 + step * 30, 285) for step in range(11)]
    for index, (x, y) in enumerate(path):
        if pointer == "touch":
            kind = "touchStart" if index == 0 else "touchMove"
            browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 1}]})
        else:
            kind = "mousePressed" if index == 0 else "mouseMoved"
            browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                      "buttons": 1, "clickCount": 1})
        time.sleep(0.05)
    if pointer == "touch":
        browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        browser.call("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": path[-1][0], "y": path[-1][1],
                                                  "button": "left", "buttons": 0, "clickCount": 1})
    if not wait_for_state(browser, "finished", 300):
        return ["the playground run did not finish"]
    objects = objects_by_path(json.loads(page_text(browser, "dump")))
    if CUP in objects:
        return [f"the cup is still on the table; the log's end:\n{page_text(browser, 'log')[-800:]}"]
    return []


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BrowserError as error:
        sys.exit(f"browser test: {error}")
