#!/usr/bin/env python3
"""Hostile downloads given to the curator's toolkit, each refused with its message.

    tests/hostile_inputs.py BUILD_DIR

Every fixture is made here, small on disk however large it unpacks: zip bombs of 10 GB of zeros
or empty lines a few megabytes long, archives that lie in their directory or point out of
themselves, XML with entities, and so on. Each runs through kvelan-build under /usr/bin/time (and
strace, where a file outside the download must never be opened); the test checks the one line of
its message, that the source folder is left as it was, and that the peak memory stays bounded. It
prints the peak memory and time of each, the figures the README's limits are measured by. Last, a
download whose texts are made to break out of a page (and hold tabs, line breaks and the line
separator) is imported, built and made into an atlas, whose pages are read back by an HTML
parser; with export, the folder is also exported, its XML parsed and its table imported again.
"""

import csv
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlas_browser  # noqa: E402  (its HTML parser and checks of the atlas's pages)

DWC = "http://rs.tdwg.org/dwc/terms/"
TERMS = ["basisOfRecord", "scientificName", "decimalLatitude", "decimalLongitude"]
MAP_WORLD_FILE = "0.01\n0\n0\n-0.01\n30.005\n60.995\n"  # 0.01 degree pixels from 30 E, 61 N
GB = 1 << 30
# Far above what a bounded reader needs, far below a bomb's size; AddressSanitizer's shadow memory
# and quarantine take up to a few hundred megabytes more.
PEAK_MEMORY_KB = {False: 256 * 1024, True: 1024 * 1024}


def fail(message):
    print("hostile inputs test: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def meta_xml(location="occurrence.txt", prologue=""):
    fields = "".join('    <field index="%d" term="%s%s"/>\n' % (i + 1, DWC, t)
                     for i, t in enumerate(TERMS))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n' + prologue +
            '<archive xmlns="http://rs.tdwg.org/dwc/text/">\n'
            '  <core rowType="http://rs.tdwg.org/dwc/terms/Occurrence" fieldsTerminatedBy="\\t" '
            'fieldsEnclosedBy="" ignoreHeaderLines="1">\n'
            '    <files><location>%s</location></files>\n    <id index="0"/>\n%s'
            '  </core>\n</archive>\n' % (location, fields)).encode()


HEADER = ("id\t" + "\t".join(TERMS) + "\n").encode()
GOOD_ROWS = HEADER + b"o1\tPreservedSpecimen\tKvelania vulgaris Zoryan.\t60.895\t30.505\n"


# --- zips written by hand, so that they can lie ----------------------------------------------

class Entry:
    """A zip entry: its name, packed bytes and what the directory says of them."""

    def __init__(self, name, data=b"", packed=None, size=None, crc=None, method=None, mode=0o644):
        self.name = name.encode()
        self.method = method if method is not None else (8 if packed is not None else 0)
        self.packed = packed if packed is not None else data
        self.size = size if size is not None else len(data)
        self.crc = crc if crc is not None else zlib.crc32(data)
        self.mode = mode


def zip64_extra(values):
    return struct.pack("<HH", 1, 8 * len(values)) + b"".join(struct.pack("<Q", v) for v in values)


def write_zip(path, entries, directory_offset_shift=0):
    out, directory = bytearray(), bytearray()
    for e in entries:
        offset = len(out)
        big = e.size >= 0xFFFFFFFF or len(e.packed) >= 0xFFFFFFFF
        extra = zip64_extra([e.size, len(e.packed)]) if big else b""
        sizes = (0xFFFFFFFF, 0xFFFFFFFF) if big else (len(e.packed), e.size)
        version = 45 if big else 20
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, version, 0, e.method, 0, 0x21,
                           e.crc, sizes[0], sizes[1], len(e.name), len(extra)) + e.name + extra
        out += e.packed
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 0x0300 | version, version, 0,
                                 e.method, 0, 0x21, e.crc, sizes[0], sizes[1], len(e.name),
                                 len(extra), 0, 0, 0, e.mode << 16, offset) + e.name + extra
    start = len(out)
    out += directory
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(directory),
                       start + directory_offset_shift, 0)
    with open(path, "wb") as f:
        f.write(out)


def deflated_repeat(head, chunk, count):
    """A raw deflate stream of head and then count copies of chunk, made with little work: after
    a full flush the compressor starts afresh, so each copy packs to the same bytes."""
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    first = c.compress(head) + c.flush(zlib.Z_FULL_FLUSH)
    block = c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH)
    check(c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH) == block, "deflate blocks differ")
    return first + block * count + c.flush()


def bomb(head, chunk, total):
    count = (total - len(head)) // len(chunk)
    return deflated_repeat(head, chunk, count), len(head) + count * len(chunk)


# --- running the toolkit ---------------------------------------------------------------------

class Toolkit:
    def __init__(self, build, work):
        self.kb = os.path.join(build, "kvelan-build")
        self.work = work
        self.pristine = os.path.join(work, "pristine-source")
        shutil.copytree(os.path.join(build, "sample-source"), self.pristine)
        os.makedirs(os.path.join(self.pristine, "resources"), exist_ok=True)
        with open(os.path.join(self.pristine, "resources", "map.pgw"), "w") as f:
            f.write(MAP_WORLD_FILE)
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            self.peak_kb = PEAK_MEMORY_KB["KVELAN_SANITIZE:BOOL=ON" in f.read()]

    def run(self, what, args, traced=False):
        """Runs kvelan-build ARGS; returns exit code, messages, peak KB, seconds, opened files."""
        stats = os.path.join(self.work, "time.txt")
        command = ["/usr/bin/time", "-f", "%M %e", "-o", stats, self.kb] + args
        trace = os.path.join(self.work, "strace.txt")
        env = dict(os.environ)
        if traced:
            command = ["strace", "-f", "-qq", "-e", "trace=open,openat,openat2", "-o", trace] + command
            # The leak checker of a sanitizer build cannot run under ptrace.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                errors="replace", env=env)
        with open(stats) as f:
            peak, seconds = f.read().split()[-2:]
        opened = open(trace).read() if traced else ""
        return result.returncode, result.stderr, int(peak), float(seconds), opened

    def fresh_source(self):
        source = os.path.join(self.work, "source")
        shutil.rmtree(source, ignore_errors=True)
        shutil.copytree(self.pristine, source, symlinks=True)
        return source

    def refuses(self, what, args, message, source=None, traced=False, never_opened=()):
        code, errors, peak, seconds, opened = self.run(what, args, traced)
        lines = [line for line in errors.splitlines() if line and not line.startswith("\r")]
        check(code == 1, "%s: exit code %d, messages:\n%s" % (what, code, errors))
        check(len(lines) == 1, "%s: %d lines of messages:\n%s" % (what, len(lines), errors))
        check(message in lines[0], "%s: the message is\n  %s\nnot\n  ...%s..." %
              (what, lines[0], message))
        check(peak < self.peak_kb, "%s: %d KB at the peak" % (what, peak))
        for name in never_opened:
            check(name not in opened, "%s: %s was opened:\n%s" % (what, name, opened[-2000:]))
        if source:
            same = subprocess.run(["diff", "-r", self.pristine, source], stdout=subprocess.PIPE,
                                  text=True)
            check(same.returncode == 0, "%s: the source folder changed:\n%s" % (what, same.stdout))
        print("  %-52s %7d KB %6.2f s  %s" % (what, peak, seconds, lines[0][-90:]))


# --- the downloads ---------------------------------------------------------------------------

def archives(kit):
    work = kit.work
    d = os.path.join(work, "downloads")
    os.makedirs(d)
    meta = Entry("meta.xml", meta_xml())

    def zip_of(name, entries, **kwargs):
        path = os.path.join(d, name)
        write_zip(path, entries, **kwargs)
        return path

    def folder_of(name, files, links=()):
        path = os.path.join(d, name)
        os.makedirs(path)
        for file, content in files.items():
            with open(os.path.join(path, file), "wb") as f:
                f.write(content)
        for link, target in links:
            os.symlink(target, os.path.join(path, link))
        return path

    def imports(what, path, message, traced=False, never_opened=()):
        source = kit.fresh_source()
        kit.refuses(what, ["--import-dwc", path, source], message, source, traced, never_opened)

    # The control: the same hand-made zip, honest, imports.
    good = zip_of("good.zip", [meta, Entry("occurrence.txt", GOOD_ROWS)])
    source = kit.fresh_source()
    code, errors, _, _, _ = kit.run("a good zip", ["--import-dwc", "--replace", good, source])
    check(code == 0, "the hand-made good zip does not import:\n" + errors)
    with open(os.path.join(source, "localities.csv"), encoding="utf-8") as f:
        check(len(f.read().splitlines()) == 2, "the good zip's find is not the folder's only one")

    lines, size = bomb(HEADER, b"\n" * (1 << 20), 10 * GB)
    path = zip_of("bomb-lines.zip", [meta, Entry("occurrence.txt", packed=lines, size=size,
                                                 crc=0)])
    print("  (the bombs: %.1f MB packed, %.1f GB unpacked)" % (os.path.getsize(path) / 2**20, size / GB))
    imports("zip bomb: 10 GB of empty lines", path, "/occurrence.txt: the entry inflates more than")
    zeros, size = bomb(HEADER, b"\0" * (1 << 20), 10 * GB)
    imports("zip bomb: 10 GB of zero bytes, one record",
            zip_of("bomb-zeros.zip", [meta, Entry("occurrence.txt", packed=zeros, size=size, crc=0)]),
            "/occurrence.txt:2: ")
    imports("zip bomb that declares 1 MB",
            zip_of("bomb-lying.zip", [meta, Entry("occurrence.txt", packed=lines, size=1 << 20,
                                                  crc=0)]),
            "/occurrence.txt: the entry inflates beyond the size the zip gives it")
    imports("an entry that declares 100 GB",
            zip_of("bomb-declared.zip", [meta, Entry("occurrence.txt", packed=lines, size=100 * GB,
                                                     crc=0)]),
            "/occurrence.txt: the entry would inflate to")
    imports("meta.xml itself a bomb",
            zip_of("bomb-meta.zip", [Entry("meta.xml", packed=lines, size=10 * GB, crc=0)]),
            "/meta.xml: the ")

    # Names that lead out of the archive: nothing is written from an archive, and nothing
    # outside it is read.
    outside = os.path.join(work, "secret.txt")
    with open(outside, "wb") as f:
        f.write(GOOD_ROWS)
    for what, location in [("meta.xml pointing up", "../../secret.txt"),
                           ("meta.xml pointing at an absolute path", outside),
                           ("meta.xml pointing at /etc/passwd", "/etc/passwd"),
                           ("meta.xml with a backslash path", "..\\\\secret.txt")]:
        m = Entry("meta.xml", meta_xml(location))
        imports("zip, " + what, zip_of("up.zip", [m, Entry("occurrence.txt", GOOD_ROWS)]),
                "is not a plain name inside the archive", traced=True,
                never_opened=("secret.txt", "/etc/passwd"))
        os.remove(os.path.join(d, "up.zip"))
        imports("folder, " + what,
                folder_of("up", {"meta.xml": meta_xml(location), "occurrence.txt": GOOD_ROWS}),
                "is not a plain name inside the archive", traced=True,
                never_opened=("secret.txt", "/etc/passwd"))
        shutil.rmtree(os.path.join(d, "up"))
    imports("zip of entries named ../x and /etc/passwd",
            zip_of("names.zip", [meta, Entry("../occurrence.txt", GOOD_ROWS),
                                 Entry("/etc/passwd", GOOD_ROWS)]),
            "/occurrence.txt: the file is missing", traced=True, never_opened=("/etc/passwd",))
    # A link stored in a zip is refused as one in a folder is.
    imports("zip whose occurrence.txt is a symbolic link",
            zip_of("link.zip", [meta, Entry("occurrence.txt", b"/etc/passwd", mode=0o120777)]),
            "/occurrence.txt: a symbolic link, which is not followed", traced=True,
            never_opened=("/etc/passwd",))
    imports("folder whose occurrence.txt is a symbolic link",
            folder_of("link", {"meta.xml": meta_xml()}, [("occurrence.txt", "/etc/passwd")]),
            "occurrence.txt: a symbolic link, which is not followed", traced=True,
            never_opened=("/etc/passwd",))
    imports("folder whose meta.xml is a symbolic link",
            folder_of("link-meta", {"occurrence.txt": GOOD_ROWS}, [("meta.xml", outside)]),
            "meta.xml: a symbolic link, which is not followed", traced=True,
            never_opened=("secret.txt",))

    # Zips that are not, are cut short, or lie in their directory: one message naming the zip.
    with open(good, "rb") as f:
        whole = f.read()
    for what, data in [("not a zip", b"PK\x03\x04" + os.urandom(3000)),
                       ("random bytes named .zip", os.urandom(3000)),
                       ("an empty file named .zip", b""),
                       ("a zip cut short", whole[:len(whole) // 2]),
                       ("a zip without its last byte", whole[:-1])]:
        path = os.path.join(d, "broken.zip")
        with open(path, "wb") as f:
            f.write(data)
        imports(what, path, path + ": not a zip archive, or cut short")
    imports("a directory that points past its entries",
            zip_of("offset.zip", [meta, Entry("occurrence.txt", GOOD_ROWS)],
                   directory_offset_shift=7), d + "/offset.zip: not a zip archive, or cut short")
    imports("an entry smaller than its directory says",
            zip_of("sizes.zip", [meta, Entry("occurrence.txt", GOOD_ROWS,
                                             size=len(GOOD_ROWS) + 100)]),
            "/occurrence.txt: ")
    imports("an entry with a wrong checksum",
            zip_of("crc.zip", [meta, Entry("occurrence.txt", GOOD_ROWS, crc=12345)]),
            "/occurrence.txt: the data is damaged")


def xml_documents(kit):
    d = os.path.join(kit.work, "xml")
    os.makedirs(d)
    laughs = ('<!DOCTYPE archive [\n<!ENTITY lol "lol">\n' +
              "".join('<!ENTITY lol%d "%s">\n' % (i, ("&lol%d;" % (i - 1) if i else "&lol;") * 10)
                      for i in range(10)) + "]>\n")
    passwd = '<!DOCTYPE archive [\n<!ENTITY x SYSTEM "file:///etc/passwd">\n]>\n'
    external_dtd = '<!DOCTYPE archive SYSTEM "file:///etc/passwd">\n'
    parameter = '<!DOCTYPE archive [\n<!ENTITY % p SYSTEM "file:///etc/passwd">\n%p;\n]>\n'
    mismatched = meta_xml().replace(b"</core>", b"</cor>")
    cut = meta_xml()[:200]
    line_of = lambda text, at: text[:text.index(at)].count(b"\n") + 1
    cases = [
        ("billion laughs", meta_xml(prologue=laughs).replace(b"<id ", b"<id x='&lol9;' "),
         "meta.xml:3: the XML declares entities, which are not read"),
        ("an external entity of /etc/passwd",
         meta_xml(prologue=passwd).replace(b"<id ", b"<id x='&x;' "),
         "meta.xml:3: the XML declares entities, which are not read"),
        ("an external DTD of /etc/passwd", meta_xml(prologue=external_dtd), None),
        ("a parameter entity of /etc/passwd", meta_xml(prologue=parameter),
         "meta.xml:3: the XML declares entities, which are not read"),
        ("XML that does not parse", mismatched,
         "meta.xml:%d: the XML does not parse: mismatched tag" % line_of(mismatched, b"</cor>")),
        ("XML cut short", cut, "meta.xml:%d: the XML does not parse" % (cut.count(b"\n") + 1)),
    ]
    for what, text, message in cases:
        folder = os.path.join(d, "archive")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, content in [("meta.xml", text), ("occurrence.txt", GOOD_ROWS)]:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        source = kit.fresh_source()
        args = ["--import-dwc", folder, source]
        if message is None:
            # The DTD is never fetched: the archive imports as if it had none.
            code, errors, _, _, opened = kit.run(what, args, traced=True)
            check(code == 0, "%s: %s" % (what, errors))
            check("/etc/passwd" not in opened, what + ": /etc/passwd was opened")
            print("  %-52s imports, the DTD unread" % what)
            continue
        kit.refuses(what, args, message, source, traced=True, never_opened=("/etc/passwd",))


# --- pictures --------------------------------------------------------------------------------

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]  # each pass: first column, first row, column step, row step


def png(width, height, rows=None, interlace=0):
    """A black grey PNG of width x height, or of its first rows rows only (a picture cut short),
    packed as a stream, so that a large picture is made in little memory."""
    rows = height if rows is None else rows
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    lines = []  # (bytes in the line, how many such lines)
    for x0, y0, dx, dy in passes:
        w, h = (width - x0 + dx - 1) // dx, (rows - y0 + dy - 1) // dy
        if w > 0 and h > 0:
            lines.append((w + 1, h))
    c = zlib.compressobj(9)
    packed = b"".join(c.compress(b"\0" * size) for size, count in lines for _ in range(count))
    packed += c.flush()
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, interlace)) +
            png_chunk(b"IDAT", packed) + png_chunk(b"IEND", b""))


def jpeg(width, height):
    """A baseline grey JPEG of mid-grey 8 x 8 blocks, made by hand: one quantisation table, a
    Huffman table of one code each for a DC difference of 0 and for the end of a block."""
    def segment(marker, data):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    scan = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)).replace(b"\xff", b"\xff\0")
    one_code = bytes([1] + [0] * 15) + b"\0"
    return (b"\xff\xd8" + segment(0xDB, b"\0" + b"\1" * 64) +
            segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\1\x11\0") +
            segment(0xC4, b"\x00" + one_code) + segment(0xC4, b"\x10" + one_code) +
            segment(0xDA, b"\1\1\0\0\x3f\0") + scan + b"\xff\xd9")


def with_size(jpeg_bytes, width, height):
    """The same JPEG declaring another size in its frame header."""
    at = jpeg_bytes.index(b"\xff\xc0") + 5
    return jpeg_bytes[:at] + struct.pack(">HH", height, width) + jpeg_bytes[at + 4:]


def pictures(kit):
    out = os.path.join(kit.work, "out")
    small_png, small_jpeg = png(140, 175), jpeg(144, 176)
    idat = small_png.index(b"IDAT") + 8
    corrupt_png = small_png[:idat] + bytes(b ^ 0x5A for b in small_png[idat:idat + 20]) + \
        small_png[idat + 20:]
    scan = small_jpeg.index(b"\xff\xda") + 14
    corrupt_jpeg = small_jpeg[:scan] + b"\xff\xc4\x00\x03" + small_jpeg[scan:]
    cases = [
        # name, bytes, message (None: it must convert)
        ("picture.png", small_png, None),
        ("picture.jpg", small_jpeg, None),
        ("picture.png", png(100000, 100000, rows=4), "picture is 100000 x 100000; pictures are"),
        ("picture.jpg", with_size(small_jpeg, 65500, 65500), "picture is 65500 x 65500; pictures are"),
        ("picture.png", png(10000, 10000), None),
        ("picture.png", png(6000, 6000, interlace=1), None),
        ("picture.png", png(7000, 7000, interlace=1), "picture is 7000 x 7000 and interlaced"),
        ("picture.png", small_png[:len(small_png) // 2], ""),
        ("picture.png", corrupt_png, ""),
        ("picture.png", small_png[:8], ""),
        ("picture.jpg", small_jpeg[:len(small_jpeg) - 6], ""),
        ("picture.jpg", corrupt_jpeg, ""),
        ("picture.jpg", b"\xff\xd8\xff\xe0" + os.urandom(2000), ""),
        ("picture.png", b"not a picture at all", ""),
    ]
    for name, data, message in cases:
        source = kit.fresh_source()
        folder = os.path.join(source, "species", "1")
        for old in os.listdir(folder):
            if old.startswith("picture."):
                os.remove(os.path.join(folder, old))
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        what = "%s, %d bytes, %s" % (name, len(data), "taken" if message is None else "refused")
        shutil.rmtree(out, ignore_errors=True)
        if message is None:
            code, errors, peak, seconds, _ = kit.run(what, [source, out])
            check(code == 0, "%s: does not convert:\n%s" % (what, errors))
            print("  %-52s %7d KB %6.2f s  converted" % (what, peak, seconds))
            continue
        kit.refuses(what, [source, out], "species/1/" + name + ": " + message)
        check(not os.path.exists(out), what + ": the output folder was made")


# --- texts from a download, through the source folder, the atlas and the export --------------

# Each hostile text of a download, the term it comes in, and the localities.csv column it lands in
# (the locality opens the first place line, which the municipality follows). Tabs, line breaks and
# the line separator, which quoted CSV fields can hold, must not reach the source folder; the rest
# must arrive as its characters.
DOWNLOAD_TEXTS = [
    ("locality", "place1", "<script>alert(1)</script>"),
    ("recordedBy", "collector", "'\"><img src=x>"),
    ("catalogNumber", "number", "&amp;<b>"),
    ("institutionCode", "herbarium", "</script>"),
]
CONTROLS = "a\tb\r\nc\u2028d"


def csv_field(text):
    return '"' + text.replace('"', '""') + '"'


def texts(kit):
    d = os.path.join(kit.work, "texts")
    os.makedirs(d)
    terms = ["scientificName", "decimalLatitude", "decimalLongitude", "basisOfRecord",
             "eventDate"] + [term for term, _, _ in DOWNLOAD_TEXTS] + ["municipality"]
    row = ["Kvelania vulgaris Zoryan.", "60.895", "30.505", "PreservedSpecimen", "1950-06-01"]
    row += [text for _, _, text in DOWNLOAD_TEXTS] + [CONTROLS]
    table = os.path.join(d, "download.csv")
    with open(table, "w", encoding="utf-8", newline="") as f:
        f.write(",".join(terms) + "\n" + ",".join(csv_field(t) for t in row) + "\n")
    source = kit.fresh_source()
    code, errors, _, _, _ = kit.run("import of hostile texts",
                                    ["--import-dwc", "--replace", table, source])
    check(code == 0, "the hostile download does not import:\n" + errors)
    with open(os.path.join(source, "localities.csv"), encoding="utf-8", newline="") as f:
        imported = list(csv.DictReader(f))
    check(len(imported) == 1, "%d localities imported" % len(imported))
    for term, column, text in DOWNLOAD_TEXTS:
        arrived = imported[0][column]
        check(arrived == text or (column == "place1" and arrived.startswith(text + ", ")),
              "%s: %r arrives in %s as %r" % (term, text, column, arrived))
    joined = " ".join(imported[0]["place" + str(k)] for k in (1, 2, 3))
    check(not any(c in joined for c in "\t\r\n\u2028"), "a control character in the places: %r" %
          joined)
    data = os.path.join(d, "data")
    code, errors, _, _, _ = kit.run("build of hostile texts", [source, data])
    check(code == 0, "the imported folder does not build:\n" + errors)
    atlas = os.path.join(d, "atlas")
    code, errors, _, _, _ = kit.run("atlas of hostile texts", ["--atlas", data, atlas])
    check(code == 0, "no atlas of the imported folder:\n" + errors)
    parsed = atlas_browser.parse_atlas(atlas)
    atlas_browser.check_policy(parsed, "imported")
    page = next(p for p in parsed.values() if DOWNLOAD_TEXTS[0][2] in p["text"])
    for term, _, text in DOWNLOAD_TEXTS:
        check(text in page["text"], "the atlas shows no %r of the %s" % (text, term))
        check(any(text in s for s in parsed["map.html"]["json"]),
              "the map's data holds no %r of the %s" % (text, term))
    print("  a download's hostile texts: imported, built and shown in the atlas as their characters")
    return source, d


def exported(kit, source, d):
    """The export's XML read back by an XML parser, its table by the import."""
    archive = os.path.join(d, "finds.zip")
    code, errors, _, _, _ = kit.run("export of hostile texts", ["--export-dwc", source, archive])
    check(code == 0, "the hostile folder does not export:\n" + errors)
    with zipfile.ZipFile(archive) as z:
        for name in ["meta.xml", "eml.xml"]:
            try:
                xml.etree.ElementTree.fromstring(z.read(name))
            except xml.etree.ElementTree.ParseError as e:
                fail("the export's %s does not parse: %s" % (name, e))
        eml = xml.etree.ElementTree.fromstring(z.read("eml.xml"))
        organisations = [e.text for e in eml.iter() if e.tag.endswith("organizationName")]
        check(any("</script>" in (t or "") for t in organisations),
              "eml.xml does not name the herbarium </script>: %s" % organisations)
        rows = z.read("occurrence.txt").decode("utf-8").split("\n")
        widths = {len(r.split("\t")) for r in rows if r}
        check(len(widths) == 1, "the export's rows have %s fields" % sorted(widths))
    again = kit.fresh_source()
    code, errors, _, _, _ = kit.run("import of the export",
                                    ["--import-dwc", "--replace", archive, again])
    check(code == 0, "the export does not import:\n" + errors)
    with open(os.path.join(source, "localities.csv"), encoding="utf-8", newline="") as f:
        before = [r for r in csv.DictReader(f) if r["place1"].startswith(DOWNLOAD_TEXTS[0][2])]
    with open(os.path.join(again, "localities.csv"), encoding="utf-8", newline="") as f:
        after = [r for r in csv.DictReader(f) if r["place1"].startswith(DOWNLOAD_TEXTS[0][2])]
    check(len(after) == 1, "the hostile find did not come back from the export: %d" % len(after))
    for column in ["place1", "place2", "place3", "date", "herbarium", "collector", "number"]:
        check(after[0][column] == before[0][column],
              "%s: %r exported and imported again as %r" % (column, before[0][column],
                                                            after[0][column]))
    print("  the same texts exported: meta.xml and eml.xml parse, occurrence.txt imports back "
          "as it was")


def main():
    if len(sys.argv) < 2:
        fail("usage: hostile_inputs.py BUILD_DIR [archives|xml|pictures|texts|export...]")
    build = os.path.abspath(sys.argv[1])
    only = set(sys.argv[2:]) or {"archives", "xml", "pictures", "texts", "export"}
    for tool in ["strace"]:
        check(shutil.which(tool), tool + " is needed (scripts/deps.sh installs it)")
    work = tempfile.mkdtemp(prefix="kvelan-hostile-")
    try:
        kit = Toolkit(build, work)
        sections = [("archives", archives), ("xml", xml_documents), ("pictures", pictures)]
        for name, section in sections:
            if name in only:
                print(name + ":")
                section(kit)
        if only & {"texts", "export"}:
            print("texts:")
            source, folder = texts(kit)
            if "export" in only:
                exported(kit, source, folder)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("hostile inputs test: ok")


if __name__ == "__main__":
    main()
