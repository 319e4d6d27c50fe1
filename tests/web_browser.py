#!/usr/bin/env python3
"""Kvelan in the browser against the Linux build, in headless Chromium.

    tests/web_browser.py BUILD_DIR SITE_DIR [SHOTS_DIR]

Serves the site that scripts/build-web made and drives its page through chromedriver as a person
would, one step after another: the splash and the main screen, a species card's pages, its print
dialog, an article opened with a touch and stepped with Enter, the distribution map with a period
and a dragged territory, and the screens left with Esc. The headless driver (kvelan-drive) runs the
Linux build through the same steps; after every step the page's canvas, read back, must show the
driver's snapshot pixel for pixel (the pointer's square aside, which the snapshots leave out). The
export is a download equal to the Linux build's file byte for byte, a dot-matrix and a laser print
a download of the Linux build's job, a PDF print the print view of the PDF printer's pages with the
Linux PDF's pages, texts and pictures. Leaving ends the program with its console lines on the page;
a missing and a damaged data file give the Linux build's termination lines; opened from disk, the
page says it must come from a web server. The screen takes the largest whole scale of the window,
an idle page draws nothing, and nothing comes from another host. With SHOTS_DIR, the canvas of a
failed comparison is written there.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from webdriver import Browser

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
WIDTH, HEIGHT, POINTER = 640, 480, 16
KEYS = {"esc": "\ue00c", "enter": "\ue007"}
TIMEOUT = 30  # seconds for the page to show a screen or take an input

# (name, action): click or tap (a touch) at X Y, move there, drag through points, a key; the
# snapshot of every step is compared. The print dialog's type selector turns from the dot-matrix
# printer to the laser one to PDF; Enter acts as a click at the pointer.
STEPS = [
    ("card", ("click", 400, 90)),
    ("card-print-dialog", ("click", 400, 456)),
    ("dialog-laser", ("click", 319, 300)),
    ("dialog-pdf", ("click", 319, 300)),
    ("card-printed-pdf", ("click", 264, 339)),
    ("card-picture", ("click", 212, 456)),
    ("card-localities", ("click", 306, 456)),
    ("card-left", ("key", "esc")),
    ("article", ("tap", 150, 285)),
    ("article-at-scroll-down", ("move", 552, 400)),
    ("article-scrolled", ("key", "enter")),
    ("article-print-dialog", ("click", 402, 456)),
    ("article-dialog-matrix", ("click", 319, 300)),
    ("article-printed-matrix", ("click", 264, 339)),
    ("article-print-dialog-2", ("click", 402, 456)),
    ("article-dialog-laser", ("click", 319, 300)),
    ("article-printed-laser", ("click", 264, 339)),
    ("article-left", ("key", "esc")),
    ("map", ("click", 150, 445)),
    ("map-period", ("drag", [(90, 381), (150, 381), (200, 381)])),
    ("map-territory", ("drag", [(150, 100), (220, 170), (300, 250)])),
    ("map-exported", ("click", 268, 424)),
    ("map-list-left", ("key", "esc")),
    ("map-left", ("key", "esc")),
]
# The print jobs in the order the steps send them, by the step that sends each.
JOBS = {"card-printed-pdf": "pdf", "article-printed-matrix": "prn", "article-printed-laser": "prn"}
NORMAL_END = ["Квеланы Ларимовецкой Области:", "       Нормальное завершение..."]


def fail(message):
    print("web browser test: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def run(command, what):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    check(result.returncode == 0, what + " failed:\n" + result.stdout.decode(errors="replace"))
    return result.stdout


def indices_of_rgb(rgb):
    colour = {c: "%x" % i for i, c in enumerate(PALETTE)}
    out = []
    for i in range(0, len(rgb), 3):
        value = rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]
        out.append(colour.get(value, "?"))
    return "".join(out)


def read_png(path):
    return indices_of_rgb(run(["/usr/bin/convert", path, "-depth", "8", "rgb:-"], "reading " + path))


def write_png(path, indices):
    rgb = bytearray()
    for digit in indices:
        value = PALETTE[int(digit, 16)] if digit != "?" else 0xFF00FF
        rgb += bytes([value >> 16, value >> 8 & 255, value & 255])
    subprocess.run(["/usr/bin/convert", "-size", "%dx%d" % (WIDTH, HEIGHT), "-depth", "8", "rgb:-",
                    path], input=bytes(rgb), check=True)


# --- the Linux build's run ---------------------------------------------------------------------

def drive_script(steps):
    """The steps as the headless driver's script, each event on its own, a snapshot after each."""
    lines = ["wait 300", "snapshot splash", "wait 1500", "snapshot main"]
    for name, action in steps:
        if action[0] in ("click", "tap"):
            lines += ["move %d %d" % action[1:], "wait 100", "press", "wait 100", "release"]
        elif action[0] == "move":
            lines += ["move %d %d" % action[1:]]
        elif action[0] == "drag":
            first, *rest = action[1]
            lines += ["move %d %d" % first, "wait 100", "press"]
            for point in rest:
                lines += ["wait 100", "move %d %d" % point]
            lines += ["wait 100", "release"]
        else:
            lines.append("key " + action[1])
        lines += ["wait 400", "snapshot " + name]
    lines += ["key esc"]
    return "\n".join(lines) + "\n"


def drive(build, data, out, script):
    os.makedirs(out)
    with open(os.path.join(out, "script"), "w") as f:
        f.write(script)
    subprocess.run([os.path.join(build, "kvelan-drive"), os.path.join(out, "script"), data, out],
                   stdout=subprocess.DEVNULL, timeout=300)
    with open(os.path.join(out, "console.txt"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    with open(os.path.join(out, "exit-code")) as f:
        return lines, int(f.read())


# --- the page ----------------------------------------------------------------------------------

# The canvas's pixels as colour indices; with a number, the frame of that number shown so far.
READ_CANVAS = """const data = arguments[1] === null ?
    document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data :
    window.shownFrames[arguments[1]];
  if (!data) return null;
  const palette = arguments[0], index = new Map(palette.map((c, i) => [c, i.toString(16)]));
  const out = new Array(640 * 480);
  for (let p = 0; p < out.length; ++p)
    out[p] = index.get(data[4 * p] << 16 | data[4 * p + 1] << 8 | data[4 * p + 2]) || '?';
  return out.join('');"""


class Page:
    def __init__(self, browser, url, shots):
        self.browser = browser
        self.shots = shots
        self.pointer = (WIDTH // 2, HEIGHT // 2)  # where the driver's reset puts it
        self.moved_to = None
        browser.open(url)

    def status(self):
        return self.browser.run("return window.kvelanPage || null")

    def wait_for(self, condition, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        fail("the page: " + what)

    def canvas(self, frame=None):
        return self.browser.run(READ_CANVAS, PALETTE, frame)

    def differences(self, shown, expected):
        px, py = self.pointer
        return [(i % WIDTH, i // WIDTH) for i, (a, b) in enumerate(zip(shown, expected))
                if a != b and not (px <= i % WIDTH < px + POINTER and py <= i // WIDTH < py + POINTER)]

    def expect_screen(self, name, expected):
        deadline = time.monotonic() + TIMEOUT
        while True:
            shown = self.canvas()
            wrong = self.differences(shown, expected)
            if not wrong:
                return
            if time.monotonic() > deadline:
                if self.shots:
                    os.makedirs(self.shots, exist_ok=True)
                    write_png(os.path.join(self.shots, name + "-ACTUAL.png"), shown)
                fail("%s: %d pixels differ from the Linux build's, the first at %s" %
                     (name, len(wrong), wrong[0]))
            time.sleep(0.1)

    def point(self, x, y):
        box = self.browser.run("""const r = document.getElementById('screen').getBoundingClientRect();
            return [r.left, r.top, r.width]""")
        scale = box[2] / WIDTH
        check(scale == int(scale), "the canvas is shown at the scale %s, not a whole one" % scale)
        return int(box[0] + (x + 0.5) * scale), int(box[1] + (y + 0.5) * scale)

    def settle(self, actions, last=False):
        """Dispatches the input, then waits until the program has taken it and waits again;
        after the last, the program ends instead."""
        waits = self.status()["inputWaits"]
        self.browser.command("POST", "/actions", {"actions": actions})
        if last:
            return
        self.wait_for(lambda: (lambda s: s["waiting"] and s["inputWaits"] > waits)(self.status()),
                      "the program did not wait again after %s" % actions)

    def mouse(self, *steps):
        self.settle([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": list(steps)}])

    def move(self, x, y):
        if self.moved_to == (x, y):
            return  # the browser gives no event for a move to where the mouse is
        vx, vy = self.point(x, y)
        self.mouse({"type": "pointerMove", "x": vx, "y": vy, "duration": 0})
        self.pointer = self.moved_to = (x, y)

    def act(self, action, last=False):
        if action[0] == "click":
            self.move(*action[1:])
            self.mouse({"type": "pointerDown", "button": 0})
            self.mouse({"type": "pointerUp", "button": 0})
        elif action[0] == "drag":
            first, *rest = action[1]
            self.move(*first)
            self.mouse({"type": "pointerDown", "button": 0})
            for point in rest:
                self.move(*point)
            self.mouse({"type": "pointerUp", "button": 0})
        elif action[0] == "tap":
            x, y = self.point(*action[1:])
            finger = {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}}
            # One chain: the touch's place comes with its press.
            self.settle([{**finger, "actions": [{"type": "pointerMove", "x": x, "y": y},
                                                {"type": "pointerDown", "button": 0},
                                                {"type": "pause", "duration": 100},
                                                {"type": "pointerUp", "button": 0}]}])
            self.pointer, self.moved_to = action[1:], None
        elif action[0] == "move":
            self.move(*action[1:])
        else:
            key = KEYS[action[1]]
            self.settle([{"type": "key", "id": "keyboard", "actions": [
                {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}], last)

    def ending(self):
        status = self.wait_for(lambda: (lambda s: s if s and s["exitCode"] is not None else None)(
            self.status()), "the program did not end")
        shown = self.browser.run("""const c = document.getElementById('console');
            return [c.hidden, c.textContent, document.getElementById('screen').hidden]""")
        check(not shown[0] and shown[2], "the page does not show the console in place of the screen")
        return shown[1].splitlines(), status["exitCode"]


class Downloads:
    """The page's downloads, each taken away once read, so that the next of its name is new."""

    def __init__(self, browser, folder):
        self.folder = folder
        os.makedirs(folder)
        browser.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})

    def next(self, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            names = os.listdir(self.folder)
            if names and not any(n.endswith(".crdownload") for n in names):
                check(len(names) == 1, "%s: more than one download: %s" % (what, names))
                path = os.path.join(self.folder, names[0])
                with open(path, "rb") as f:
                    content = f.read()
                os.remove(path)
                return names[0], content
            time.sleep(0.05)
        fail(what + ": no download")


def pdf_pages(path):
    """Each page of the Linux build's PDF: its words, sorted, and its pictures' pixel sizes."""
    info = run(["pdfinfo", path], "pdfinfo").decode()
    count = int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))
    pages = []
    for n in range(1, count + 1):
        pages_args = ["-f", str(n), "-l", str(n)]
        words = run(["pdftotext"] + pages_args + [path, "-"], "pdftotext").decode().split()
        listed = run(["pdfimages", "-list"] + pages_args + [path], "pdfimages").decode()
        pictures = [[int(row.split()[3]), int(row.split()[4])] for row in listed.splitlines()[2:]
                    if row.split()[2] == "image"]
        pages.append((sorted(words), sorted(pictures)))
    return pages


PRINT_VIEW = """const frame = document.getElementById('print-view');
  if (!frame || !frame.contentDocument || frame.contentDocument.readyState !== 'complete') return null;
  return Array.from(frame.contentDocument.querySelectorAll('svg.page')).map(page => [
    Array.from(page.querySelectorAll('text')).map(t => t.textContent).join(' '),
    Array.from(page.querySelectorAll('image')).map(i => {
      const bmp = atob(i.getAttribute('href').split(',')[1]);
      const word = at => [0, 1, 2, 3].reduce((v, k) => v + bmp.charCodeAt(at + k) * 256 ** k, 0);
      return [word(18), word(22)];
    })])"""


def check_print_view(page, pdf):
    pages = page.wait_for(lambda: page.browser.run(PRINT_VIEW), "no print view")
    wanted = pdf_pages(pdf)
    check(len(pages) == len(wanted), "the print view has %d pages, the PDF %d" %
          (len(pages), len(wanted)))
    for n, ((text, pictures), (words, pdf_pictures)) in enumerate(zip(pages, wanted), 1):
        check(sorted(text.split()) == words, "page %d of the print view: its texts differ from the "
              "PDF's:\n%s\n%s" % (n, sorted(text.split())[:12], words[:12]))
        check(sorted(pictures) == pdf_pictures, "page %d of the print view: pictures %s, the PDF's "
              "%s" % (n, pictures, pdf_pictures))
    printed = page.wait_for(lambda: page.status()["prints"], "the print dialog was not asked for")
    check(printed == 1, "the print view went to the print dialog %s times" % printed)


# What the page's policy refuses, and the first frames the canvas is given, from before the page's
# own script runs.
WATCH = """window.violations = [];
document.addEventListener('securitypolicyviolation',
  e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
window.shownFrames = [];
const putImageData = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, ...place) {
  if (window.shownFrames.length < 8) window.shownFrames.push(new Uint8ClampedArray(image.data));
  return putImageData.call(this, image, ...place);
};"""


def check_run(browser, build, site_url, data, work, shots):
    script = drive_script(STEPS)
    reference = os.path.join(work, "linux")
    lines, code = drive(build, data, reference, script)
    check(code == 0 and lines == NORMAL_END, "the Linux build's run ended %d: %s" % (code, lines))
    browser.metrics(1300, 1000)  # room for the screen at twice its size
    downloads = Downloads(browser, os.path.join(work, "downloads"))
    page = Page(browser, site_url + "index.html", shots)
    page.expect_screen("main", read_png(os.path.join(reference, "main.png")))
    splash = read_png(os.path.join(reference, "splash.png"))
    check(any(not page.differences(page.canvas(n), splash) for n in range(min(page.status()["frames"], 8))),
          "the page showed no splash as the Linux build's")
    status = page.wait_for(lambda: (lambda s: s if s["waiting"] else None)(page.status()),
                           "the program does not wait for input")
    frames = status["frames"]
    time.sleep(1)
    check(page.status()["frames"] == frames, "an idle page draws its canvas again")
    print("first frame %.0f ms after the navigation began" % status["firstFrameMs"])
    for width, height, shown in [(1000, 800, 640), (500, 400, 500), (1300, 1000, 1280)]:
        browser.metrics(width, height)
        page.wait_for(lambda: browser.run("return document.getElementById('screen')"
                                          ".getBoundingClientRect().width") == shown,
                      "in a window of %d x %d the screen is not %d wide" % (width, height, shown))
    jobs = iter(sorted((n for n in os.listdir(reference) if n.startswith("job-")),
                       key=lambda n: int(n[4:].split(".")[0])))
    for name, action in STEPS:
        page.act(action)
        page.expect_screen(name, read_png(os.path.join(reference, name + ".png")))
        if name in JOBS:
            job = os.path.join(reference, next(jobs))
            if JOBS[name] == "pdf":
                check(job.endswith(".pdf"), name + ": the Linux build printed no PDF")
                check_print_view(page, job)
            else:
                file, bytes_ = downloads.next(name)
                check(file == "Kvelan.prn", "%s: the job downloads as %s" % (name, file))
                with open(job, "rb") as f:
                    check(bytes_ == f.read(), "%s: the download %s differs from the Linux job %s"
                          % (name, file, job))
        if name == "map-exported":
            file, bytes_ = downloads.next("the export")
            check(file == "_KVELEXP.TXT", "the export downloads as " + file)
            with open(os.path.join(data, "_KVELEXP.TXT"), "rb") as f:
                check(bytes_ == f.read(), "the export differs from the Linux build's _KVELEXP.TXT")
    page.act(("key", "esc"), last=True)
    lines, code = page.ending()
    check(code == 0 and lines == NORMAL_END, "leaving: exit code %s, console %s" % (code, lines))
    print("%d screens as the Linux build shows them; the export and %d print jobs as it writes them"
          % (len(STEPS) + 2, len(JOBS)))
    resources = browser.run("return performance.getEntriesByType('resource').map(e => e.name)")
    origin = urllib.parse.urlsplit(site_url)
    for resource in resources + [site_url]:
        parts = urllib.parse.urlsplit(resource)
        check((parts.scheme, parts.netloc) == (origin.scheme, origin.netloc),
              "the page loaded %s from another host" % resource)
    check(browser.run("return window.violations") == [],
          "the page's policy refused " + str(browser.run("return window.violations")))


def check_endings(browser, build, url, serve, site, work):
    """A data file missing and one damaged: the Linux build's lines on the page, and its code."""
    names = sorted(n for n in os.listdir(site) if n.startswith("KVELAN."))
    for case, name in [("missing", "KVELAN.PNT"), ("damaged", "KVELAN.DTB")]:
        folder = os.path.join(serve, case)
        os.makedirs(folder)
        for entry in ["index.html", "kvelan.js", "kvelan.wasm"] + names:
            if entry != name:
                os.symlink(os.path.join(site, entry), os.path.join(folder, entry))
        if case == "damaged":
            with open(os.path.join(site, name), "rb") as f:
                whole = f.read()
            with open(os.path.join(folder, name), "wb") as f:
                f.write(whole[:len(whole) // 2])
        lines, code = drive(build, folder, os.path.join(work, case), "wait 300\nkey esc\n")
        check(code == 1, "%s %s: the Linux build ended %d" % (case, name, code))
        page = Page(browser, url + case + "/index.html", None)
        shown, shown_code = page.ending()
        check((shown, shown_code) == (lines, code), "%s %s: the page ends %s with %s, the Linux "
              "build %s with %s" % (case, name, shown_code, shown, code, lines))
        print("%s %s: the program's own lines on the page: %s" % (case, name, lines[-1].strip()))
    browser.open("file://" + os.path.join(site, "index.html"))
    said = browser.run("return document.getElementById('console').textContent")
    check("must come from a web server" in said, "the page opened from disk says: %r" % said)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) not in (3, 4):
        fail("usage: web_browser.py BUILD_DIR SITE_DIR [SHOTS_DIR]")
    build, site = (os.path.abspath(a) for a in sys.argv[1:3])
    shots = os.path.abspath(sys.argv[3]) if len(sys.argv) == 4 else None
    check(os.path.isfile(os.path.join(site, "kvelan.wasm")),
          "no site in %s: scripts/build-web makes it" % site)
    run(["tidy", "-q", "-e", os.path.join(site, "index.html")], "tidy on the page")
    work = tempfile.mkdtemp(prefix="kvelan-web-")
    serve = os.path.join(work, "serve")
    os.makedirs(serve)
    os.symlink(site, os.path.join(serve, "site"))
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=serve))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    browser = None
    try:
        data = os.path.join(work, "data")
        shutil.copytree(os.path.join(build, "data"), data)
        browser = Browser(work)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        check_run(browser, build, url + "site/", data, work, shots)
        check_endings(browser, build, url, serve, site, work)
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print("web browser test: ok")


if __name__ == "__main__":
    main()
