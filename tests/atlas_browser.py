#!/usr/bin/env python3
"""The web atlas in headless Chromium, against the program's own figures.

    tests/atlas_browser.py BUILD_DIR [SHOTS_DIR]

Makes the atlas of the sample, of the limit dataset and of a sample whose texts, in every field,
are made to break out of a page; checks every page with tidy and reads it back with an HTML parser
(each hostile text as its characters, no markup the sample lacks, a security policy that allows
only the atlas's own script and styles); then drives Chromium through chromedriver's WebDriver
API: the index's switches give the program's list for every mix, a species page has a mark per
find and shows a find's label when pointed at, the map's period narrows the count to the program's
figure, and a dragged territory gives the program's species, statistics, labels, diagram and the
export byte for byte; every hostile page shows its texts, runs nothing and breaks none of its
policy, which alone stops a script put into a page. The program's figures come from
atlas-reference, which runs the program's own readers and screens. With SHOTS_DIR, screenshots of the pages at a desktop and a phone width.
"""

import base64
import csv
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from webdriver import Browser

ARROW_LEFT, ARROW_RIGHT = "\ue012", "\ue014"
HOSTILE_LATIN = "<script>alert(1)</script>"
HOSTILE_RUSSIAN = '"><img src=x onerror=alert(1)>'


def fail(message):
    print("atlas browser test: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


class Program:
    """The program's own figures for a folder of data files."""

    def __init__(self, build, data):
        self.process = subprocess.Popen([os.path.join(build, "atlas-reference"), data],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, query):
        self.process.stdin.write(query + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def close(self):
        self.process.stdin.close()
        check(self.process.wait(timeout=20) == 0, "atlas-reference failed")


def run(command, what):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    check(result.returncode == 0, what + " failed:\n" + result.stdout)
    return result.stdout


def make_atlas(build, data, atlas):
    start = time.monotonic()
    run([os.path.join(build, "kvelan-build"), "--atlas", data, atlas], "the atlas of " + data)
    return time.monotonic() - start


def tidy_pages(atlas):
    for name in sorted(os.listdir(atlas)):
        if not name.endswith(".html"):
            continue
        result = subprocess.run(["tidy", "-q", "-e", os.path.join(atlas, name)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(result.returncode == 0, "tidy finds fault with %s:\n%s" % (name, result.stdout))


# --- the pages -------------------------------------------------------------------------------

SHOWN_LINKS = """return Array.from(document.querySelectorAll('a.species-link'))
  .filter(a => a.offsetParent !== null).map(a => [a.textContent, a.dataset.kind, a.getAttribute('href')])"""


def check_index(browser, program, url):
    browser.open(url + "index.html")
    boxes = ["#show-accepted", "#show-synonyms", "#show-russian"]
    state = [True, True, True]
    for mix in [7, 1, 3, 2, 6, 4, 5, 0, 1]:
        for bit, box in enumerate(boxes):
            if state[bit] != bool(mix & 1 << bit):
                browser.click(box)
                state[bit] = not state[bit]
        shown = browser.run(SHOWN_LINKS)
        expected = program.ask("list %d" % mix)["entries"] if mix else []
        check([text for text, _, _ in shown] == expected,
              "index, switches %d: the list differs from the program's:\n%s\n%s" %
              (mix, [t for t, _, _ in shown][:8], expected[:8]))
        kinds = {kind for _, kind, _ in shown}
        wanted = {k for bit, k in enumerate(["accepted", "synonym", "russian"]) if mix & 1 << bit}
        check(kinds == wanted, "index, switches %d: kinds %s shown" % (mix, kinds))
        check(all(href.startswith("species-") for _, _, href in shown), "index: a link elsewhere")


def check_species_page(browser, url, species):
    browser.open(url + "species-%d.html" % species)
    finds = browser.run("return document.querySelectorAll('#minimap .find').length")
    labels = browser.run("return document.querySelectorAll('ol.labels > li').length")
    check(finds == labels and finds > 1, "species %d: %d marks, %d labels" % (species, finds, labels))
    check(browser.run("return document.getElementById('label').textContent") == "",
          "species %d: a label shows before anything is pointed at" % species)
    browser.run("document.getElementById('minimap').scrollIntoView()")
    for k in [finds, 1]:
        # the last of the marks that hold this point is the one the card selects
        centre = browser.run("""const marks = Array.from(document.querySelectorAll('#minimap .find'));
            const m = marks[arguments[0] - 1], r = m.getBoundingClientRect();
            const x = +m.dataset.x, y = +m.dataset.y;
            const last = marks.filter(o => Math.abs(+o.dataset.x - x) < 3 && Math.abs(+o.dataset.y - y) < 3).pop();
            return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2), +last.dataset.find]""", k)
        browser.pointer([{"type": "pointerMove", "x": max(centre[0] - 5, 0), "y": max(centre[1] - 40, 0),
                          "duration": 0},
                         {"type": "pointerMove", "x": centre[0], "y": centre[1], "duration": 50}])
        label = browser.run("return document.getElementById('label').textContent")
        expected = browser.run("return document.getElementById('find-' + arguments[0]).textContent",
                               centre[2])
        check(label == expected and ("(%d из %d)" % (centre[2], finds)) in label,
              "species %d: pointing at find %d shows %r" % (species, k, label))
        selected = browser.run("return Array.from(document.querySelectorAll('#minimap .find.selected'))"
                               ".map(m => +m.dataset.find)")
        check(selected == [centre[2]], "species %d: marks %s drawn as selected" % (species, selected))


def map_point(browser, x, y):
    box = browser.run("""const r = document.getElementById('map').getBoundingClientRect();
        return [r.left, r.top, r.width]""")
    scale = box[2] / 416
    check(scale == int(scale) and scale >= 1, "map: shown at the scale %s, not a whole one" % scale)
    return int(box[0] + (x + 0.5) * scale), int(box[1] + (y + 0.5) * scale)


def drag(browser, rect):
    browser.run("document.getElementById('map').scrollIntoView()")
    x0, y0 = map_point(browser, rect[0], rect[1])
    x1, y1 = map_point(browser, rect[2], rect[3])
    browser.pointer([{"type": "pointerMove", "x": x0, "y": y0, "duration": 0},
                     {"type": "pointerDown", "button": 0},
                     {"type": "pointerMove", "x": (x0 + x1) // 2, "y": (y0 + y1) // 2, "duration": 50},
                     {"type": "pointerMove", "x": x1, "y": y1, "duration": 50},
                     {"type": "pointerUp", "button": 0}])


def period(browser):
    return browser.run("return [+document.getElementById('period-start').value,"
                       " +document.getElementById('period-end').value]")


def check_territory(browser, program, rect, where):
    start, end = period(browser)
    drag(browser, rect)
    rect = [min(rect[0], rect[2]), min(rect[1], rect[3]), max(rect[0], rect[2]), max(rect[1], rect[3])]
    marked = browser.run("return document.getElementById('territory').dataset.rect")
    check(marked == " ".join(map(str, rect)), "%s: the page marked %s for %s" % (where, marked, rect))
    page = browser.run("""const text = id => document.getElementById(id).textContent;
        return {species: Array.from(document.querySelectorAll('.territory-species')).map(r =>
                  ({name: r.cells[0].textContent, count: +r.cells[2].textContent})),
                species_count: +text('stat-species'), protected: +text('stat-protected'),
                finds: +text('stat-finds'), period: text('stat-period'),
                export: document.getElementById('territory-export').getAttribute('href'),
                diagram: document.querySelector('#territory-diagram svg').dataset.counts}""")
    expected = program.ask("territory %d %d %d %d %d %d" % (tuple(rect) + (start, end)))
    for key in ["species", "species_count", "protected", "finds"]:
        check(page[key] == expected[key], "%s, %s: %s; the program has %s" %
              (where, key, page[key], expected[key]))
    check(page["period"] == "%d - %d" % (start, end), where + ": period " + page["period"])
    prefix = "data:text/plain;charset=IBM866;base64,"
    check(page["export"].startswith(prefix), where + ": the export is not a download of its bytes")
    written = base64.b64decode(page["export"][len(prefix):])
    wanted = bytes.fromhex(expected["export"])
    if written != wanted:
        at = next((i for i, (a, b) in enumerate(zip(written, wanted)) if a != b), min(len(written), len(wanted)))
        fail("%s: the export differs from _KVELEXP.TXT at byte %d:\n%r\n%r" %
             (where, at, written[max(0, at - 40):at + 40], wanted[max(0, at - 40):at + 40]))
    check(page["diagram"] == " ".join(map(str, expected["diagram"])),
          "%s: the diagram's columns differ from the program's" % where)
    if expected["species"]:
        browser.click(".territory-species button")
        shown = browser.run("""return Array.from(document.getElementById('labels-lines').children)
            .map(e => e.tagName === 'BR' ? '' : e.textContent)""")
        row = browser.run("return +document.querySelector('.territory-species').dataset.species")
        lines = program.ask("labels %d %d %d %d %d %d %d" % (tuple(rect) + (start, end, row)))["lines"]
        check(shown == lines, "%s: the labels of species %d differ:\n%s\n%s" %
              (where, row, shown[:6], lines[:6]))
    return expected


def check_map(browser, program, url, rects):
    browser.open(url + "map.html")
    start, end = period(browser)
    count = lambda: int(browser.run("return document.getElementById('find-count').textContent"))
    shown = lambda: browser.run("return document.querySelectorAll('#map-marks .find').length")
    check(count() == program.ask("count %d %d" % (start, end))["count"] == shown(),
          "map: %d finds shown of the whole period, the program draws %d" %
          (count(), program.ask("count %d %d" % (start, end))["count"]))
    for rect in rects:
        check_territory(browser, program, rect, "map, whole period, %s" % rect)
    if end - start >= 4:
        browser.keys("#period-start", ARROW_RIGHT * ((end - start) // 3))
        browser.keys("#period-end", ARROW_LEFT * ((end - start) // 4))
        narrowed = period(browser)
        check(narrowed[0] > start and narrowed[1] < end, "map: the period controls do not move")
        expected = program.ask("count %d %d" % tuple(narrowed))["count"]
        check(count() == expected == shown(), "map, period %s: %d finds shown, the program draws %d"
              % (narrowed, count(), expected))
        check(browser.run("return document.getElementById('period').textContent") ==
              "(%d - %d)" % tuple(narrowed), "map: the period's text")
        for rect in rects:
            check_territory(browser, program, rect, "map, period %s, %s" % (narrowed, rect))
        # the start never passes the end
        browser.keys("#period-start", ARROW_RIGHT * (end - start + 5))
        a, b = period(browser)
        check(a == b == narrowed[1] and count() == program.ask("count %d %d" % (a, b))["count"],
              "map: the start passed the end: %d - %d" % (a, b))
    # a rectangle without width marks nothing
    before = browser.run("return document.getElementById('territory').dataset.rect || ''")
    drag(browser, [200, 100, 200, 200])
    check(browser.run("return document.getElementById('territory').dataset.rect || ''") == before,
          "map: a rectangle without width marked a territory")


# --- the datasets ----------------------------------------------------------------------------

# Texts made to break out of their places in a page, in every field of the dataset that can hold
# them (within its capacity, and short enough for the lines the card cuts; the builder refuses
# control characters, so tabs and line breaks never reach a page). Each: where it goes in the source folder, and the pages whose text, attributes or
# script data must hold it as its characters.
HOSTILE_AMP = "&amp; '\""
HOSTILE_END = "</script><b>x</b>"
HOSTILE_CAPTION = "\"><img src=x onerror=1>"
HOSTILE = [
    # (text, field, [(page, where)])
    (HOSTILE_LATIN, "species latin", [("index.html", "text"), ("species-1.html", "text"),
                                      ("species-1.html", "attr"), ("map.html", "json")]),
    (HOSTILE_RUSSIAN, "species russian", [("index.html", "text"), ("species-1.html", "text"),
                                          ("map.html", "json")]),
    (HOSTILE_AMP, "species author", [("species-1.html", "text"), ("map.html", "json")]),
    (HOSTILE_END, "species 2 latin", [("index.html", "text"), ("species-2.html", "text"),
                                      ("species-2.html", "attr"), ("map.html", "json")]),
    (HOSTILE_LATIN, "synonym", [("index.html", "text"), ("species-1.html", "text")]),
    ("'\"&amp;</b>", "synonym author", [("species-1.html", "text")]),
    (HOSTILE_LATIN, "place 1", [("species-1.html", "text"), ("map.html", "json")]),
    (HOSTILE_RUSSIAN, "place 2", [("species-1.html", "text"), ("map.html", "json")]),
    (HOSTILE_AMP, "place 3", [("species-1.html", "text"), ("map.html", "json")]),
    ("</script>", "herbarium", [("species-1.html", "text"), ("map.html", "json")]),
    ("'\"&amp;</script>", "collector", [("species-1.html", "text"), ("map.html", "json")]),
    ("&amp;<b>", "number", [("species-1.html", "text"), ("map.html", "json")]),
    (HOSTILE_LATIN, "description", [("species-1.html", "text")]),
    (HOSTILE_RUSSIAN, "description", [("species-1.html", "text")]),
    (HOSTILE_RUSSIAN, "article title", [("index.html", "text"), ("article-1.html", "text"),
                                        ("map.html", "text"), ("species-1.html", "text")]),
    (HOSTILE_LATIN, "article line", [("article-1.html", "text")]),
    (HOSTILE_CAPTION, "caption", [("article-1.html", "text"), ("article-1.html", "attr")]),
    ("</script><img src=x>", "caption", [("article-1.html", "text"), ("article-1.html", "attr")]),
]


def hostile_source(build, work):
    source = os.path.join(work, "hostile-source")
    shutil.copytree(os.path.join(build, "sample-source"), source)
    text = dict((field, t) for t, field, _ in HOSTILE)  # field -> text

    def edit_csv(name, edit):
        path = os.path.join(source, name)
        with open(path, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        edit(rows)
        with open(path, "w", newline="", encoding="utf-8") as f:
            csv.writer(f).writerows(rows)

    def species(rows):
        rows[1][1], rows[1][2], rows[1][3] = (text["species latin"], text["species author"],
                                              text["species russian"])
        rows[2][1] = text["species 2 latin"]

    def synonyms(rows):
        first = next(r for r in rows[1:] if r[0] == "1")
        first[1], first[2] = text["synonym"], text["synonym author"]

    def localities(rows):
        first = next(r for r in rows[1:] if r[0] == "1")
        first[3:6] = [text["place 1"], text["place 2"], text["place 3"]]
        first[7:10] = [text["herbarium"], text["collector"], text["number"]]

    def articles(rows):
        rows[1][1] = text["article title"]

    edit_csv("species.csv", species)
    edit_csv("synonyms.csv", synonyms)
    edit_csv("localities.csv", localities)
    edit_csv("articles.csv", articles)
    descriptions = [t for t, field, _ in HOSTILE if field == "description"]
    prepend(os.path.join(source, "species", "1", "description.txt"), descriptions)
    prepend(os.path.join(source, "articles", "1", "text.txt"), [text["article line"]])
    captions = [t for t, field, _ in HOSTILE if field == "caption"]
    with open(os.path.join(source, "articles", "1", "picture-1.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(captions) + "\n")
    data = os.path.join(work, "hostile-data")
    run([os.path.join(build, "kvelan-build"), source, data], "the hostile dataset")
    return data


def prepend(path, lines):
    with open(path, encoding="utf-8") as f:
        rest = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join("{0}" + line + "\n" for line in lines) + rest)


# --- the pages read back by an HTML parser ---------------------------------------------------

class PageParser(html.parser.HTMLParser):
    """Tags, attributes, texts and script data of a page, as a parser reads them."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.texts, self.attributes, self.scripts, self.policies = [], [], [], [], []
        self.open_script = None

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, tuple(sorted(name for name, _ in attrs))))
        if tag == "meta" and dict(attrs).get("http-equiv", "").lower() == "content-security-policy":
            self.policies.append(dict(attrs).get("content", ""))
        self.attributes += [value or "" for _, value in attrs]
        if tag == "script":
            self.open_script = [dict(attrs), ""]

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag == "script" and self.open_script is not None:
            self.scripts.append(tuple(self.open_script))
            self.open_script = None

    def handle_data(self, data):
        if self.open_script is not None:
            self.open_script[1] += data
        else:
            self.texts.append(data)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def parse_atlas(atlas):
    """Every page parsed: its tags, and its texts, attribute values and script data strings."""
    pages = {}
    for name in sorted(os.listdir(atlas)):
        if not name.endswith(".html"):
            continue
        with open(os.path.join(atlas, name), encoding="utf-8") as f:
            parser = PageParser()
            parser.feed(f.read())
            parser.close()
        strings = []
        for attrs, body in parser.scripts:
            if "src" in attrs:
                check(attrs == {"src": "atlas.js", "defer": None} and body == "",
                      "%s: a script other than the atlas's own: %s" % (name, attrs))
            else:
                check(attrs.get("type") == "application/json", "%s: an inline script runs" % name)
                strings += list(json_strings(json.loads(body)))
        pages[name] = {"tags": parser.tags, "text": "".join(parser.texts),
                       "attr": parser.attributes, "json": strings, "parser": parser}
    return pages


def check_policy(pages, where):
    """Each page's policy allows its own script and styles and nothing else, and the page needs no
    more: no inline script (checked in parse_atlas), style or event handler."""
    for name, page in pages.items():
        policies = page["parser"].policies
        check(len(policies) == 1, "%s %s: %d security policies" % (where, name, len(policies)))
        directives = {}
        for directive in policies[0].split(";"):
            words = directive.split()
            if words:
                directives[words[0]] = words[1:]
        check(directives.get("default-src") == ["'none'"], "%s %s: default-src %s" %
              (where, name, directives.get("default-src")))
        for kind in ["script-src", "style-src"]:
            check(directives.get(kind) == ["'self'"], "%s %s: %s %s" % (where, name, kind,
                                                                       directives.get(kind)))
        others = [d for d in directives if d.startswith(("script-src-", "style-src-"))]
        check(not others and "'unsafe" not in policies[0] and "*" not in policies[0],
              "%s %s: the policy lets more in: %s" % (where, name, policies[0]))
        tags = {tag for tag, _ in page["tags"]}
        check("style" not in tags, "%s %s: a style element" % (where, name))
        for tag, attrs in page["tags"]:
            check("style" not in attrs and not any(a.startswith("on") for a in attrs),
                  "%s %s: <%s> carries %s" % (where, name, tag, attrs))


def check_vocabulary(hostile, sample):
    """The hostile texts add no element or attribute the sample's pages lack."""
    known = {tag for page in sample.values() for tag in page["tags"]}
    for name, page in hostile.items():
        extra = {tag for tag in page["tags"]} - known
        check(not extra, "hostile %s: a dataset text became markup: %s" % (name, sorted(extra)))


def check_hostile_texts(pages):
    for text, field, places in HOSTILE:
        for page, where in places:
            held = pages[page][where]
            found = text in held if where == "text" else any(text in s for s in held)
            check(found, "hostile %s %r: not read back from the %s of %s" % (field, text, where, page))


VIOLATIONS = """window.violations = [];
document.addEventListener('securitypolicyviolation',
  e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));"""


def check_hostile(browser, program, atlas):
    url = "file://" + atlas + "/"
    # Every page records what its security policy refuses, from before its own script runs.
    browser.command("POST", "/goog/cdp/execute", {"cmd": "Page.addScriptToEvaluateOnNewDocument",
                                                  "params": {"source": VIOLATIONS}})
    pages = sorted(name for name in os.listdir(atlas) if name.endswith(".html"))
    for page in pages:
        browser.open(url + page)
        browser.no_alert(page)
        shown = browser.run("return document.documentElement.textContent")
        for text, field, places in HOSTILE:
            if (page, "text") in places:
                check(text in shown, "%s: the hostile %s %r does not show" % (page, field, text))
        check(browser.run("return document.querySelectorAll('img[src=\"x\"], b, "
                          "script:not([src]):not([type])').length") == 0,
              page + ": a dataset text became markup")
        violations = browser.run("return window.violations")
        check(violations == [], page + ": the security policy refused " + str(violations))
    browser.open(url + "index.html")
    texts = [t for t, _, _ in browser.run(SHOWN_LINKS)]
    check(HOSTILE_LATIN in texts and HOSTILE_RUSSIAN in texts,
          "hostile names do not show as their characters in the index")
    browser.open(url + "map.html")
    expected = check_territory(browser, program, [0, 0, 415, 309], "hostile map")
    check(any(s["name"] == HOSTILE_RUSSIAN for s in expected["species"]), "hostile name not listed")
    browser.no_alert("map page")
    # Were a text ever let through unescaped, the policy alone still stops it.
    with open(os.path.join(atlas, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(atlas, "injected.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("<body>", "<body><script>alert(1)</script><img src=x "
                             "onerror=alert(2)><p style=\"color:red\">x</p>", 1))
    browser.open(url + "injected.html")
    time.sleep(0.2)
    browser.no_alert("a page with an inline script")
    refused = " ".join(browser.run("return window.violations"))
    check("script-src" in refused and "style-src" in refused,
          "the security policy let an inline script or style through: " + refused)


def screenshots(browser, url, shots, rect):
    os.makedirs(shots, exist_ok=True)
    for width, name in [(1280, "desktop"), (400, "phone")]:
        browser.metrics(width, 900)
        for page in ["index", "species-3", "map", "article-1"]:
            browser.open(url + page + ".html")
            if page == "map":
                drag(browser, rect)
                browser.click(".territory-species button")
            browser.screenshot(os.path.join(shots, "%s-%s.png" % (page, name)), width)


def main():
    if len(sys.argv) not in (2, 3):
        fail("usage: atlas_browser.py BUILD_DIR [SHOTS_DIR]")
    build = os.path.abspath(sys.argv[1])
    shots = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else None
    check(shutil.which("tidy") is not None, "tidy is needed (Debian: tidy)")
    work = tempfile.mkdtemp(prefix="kvelan-atlas-")
    browser = None
    try:
        run([os.path.join(build, "make-limit-dataset"), os.path.join(work, "limit-source")],
            "the limit dataset")
        run([os.path.join(build, "kvelan-build"), os.path.join(work, "limit-source"),
             os.path.join(work, "limit-data")], "building the limit dataset")
        datasets = {"sample": os.path.join(build, "data"),
                    "limit": os.path.join(work, "limit-data"),
                    "hostile": hostile_source(build, work)}
        atlases = {}
        for name, data in datasets.items():
            atlases[name] = os.path.join(work, name + "-atlas")
            seconds = make_atlas(build, data, atlases[name])
            print("%s atlas made in %.2f s" % (name, seconds))
            tidy_pages(atlases[name])
        parsed = {name: parse_atlas(atlas) for name, atlas in atlases.items()}
        for name, pages in parsed.items():
            check_policy(pages, name)
        check_vocabulary(parsed["hostile"], parsed["sample"])
        check_hostile_texts(parsed["hostile"])
        print("hostile atlas read back by an HTML parser: every text as its characters, "
              "nothing more than the sample's markup")
        browser = Browser(work)
        for name in ["sample", "limit"]:
            program = Program(build, datasets[name])
            url = "file://" + atlases[name] + "/"
            check_index(browser, program, url)
            for species in [1, 3] if name == "sample" else [1, 7]:
                check_species_page(browser, url, species)
            check_map(browser, program, url, [[100, 80, 300, 220], [0, 0, 415, 309], [415, 309, 380, 250]])
            program.close()
            print("%s atlas: index, species pages, map and territories as the program has them" % name)
        program = Program(build, datasets["hostile"])
        check_hostile(browser, program, atlases["hostile"])
        program.close()
        print("hostile atlas: every name shows as its characters, nothing runs")
        if shots:
            screenshots(browser, "file://" + atlases["sample"] + "/", shots, [100, 80, 300, 220])
    finally:
        if browser:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)
    print("atlas browser test: ok")


if __name__ == "__main__":
    main()
