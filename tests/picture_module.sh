#!/usr/bin/env bash
# kvelan-build opens its picture converter, and with it the picture library (libvips and the
# hundred libraries it needs), only when a picture must be converted. Under strace: the sample's
# build, its preview, the extract, the atlas, the export and an import open no libvips; a build
# with a photograph opens it and converts the photograph, run from the build folder and from an
# installation. Without the converter, a build that converts nothing still works and one that
# must convert says so in one line of the picture and exits with code 1.
#   tests/picture_module.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
kb="$build/kvelan-build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The leak checker of a sanitizer build cannot work under strace.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# traced NAME COMMAND...: the command must succeed; what it opened is in $work/NAME.trace.
traced() {
  local name=$1
  shift
  strace -f -qq -e trace=openat -o "$work/$name.trace" "$@" >"$work/$name.out" 2>&1 ||
    fail "$name: $(tail -3 "$work/$name.out")"
  grep -q 'openat(' "$work/$name.trace" || fail "$name: strace saw no file opened"
}
# The second grep reads to the end (no -q), so that the first is never cut off mid-write.
opened_vips() { grep -v ENOENT "$work/$1.trace" | grep '/libvips[^/]*\.so' >/dev/null; }

# --- the commands that convert nothing -----------------------------------------------------------
"$kb" --extract "$build/data" "$work/sample" >/dev/null
printf '%s\n' 0.01 0 0 -0.01 30.005 60.995 >"$work/sample/resources/map.pgw"
# The sample's finds as a download of one find a species, on that map.
python3 - "$work/sample" "$work/download.csv" <<'PY'
import csv, sys
source, download = sys.argv[1:]
names = {r["id"]: r["latin"] + " " + r["author"] for r in csv.DictReader(open(source + "/species.csv"))}
seen = set()
with open(download, "w", newline="") as f:
    out = csv.writer(f)
    out.writerow(["scientificName", "decimalLatitude", "decimalLongitude", "basisOfRecord",
                  "locality", "eventDate", "recordedBy"])
    for r in csv.DictReader(open(source + "/localities.csv")):
        if r["species"] in seen:
            continue
        seen.add(r["species"])
        x, y = int(r["x"]), int(r["y"])
        out.writerow([names[r["species"]], "%.3f" % (60.995 - 0.01 * y),
                      "%.3f" % (30.005 + 0.01 * x), "PreservedSpecimen", r["place1"], "", r["collector"]])
PY
cp -a "$work/sample" "$work/import"

traced build "$kb" "$build/sample-source" "$work/data"
traced preview "$kb" --preview "$build/sample-source" "$work/preview"
traced extract "$kb" --extract "$build/data" "$work/extracted"
traced atlas "$kb" --atlas "$build/data" "$work/atlas"
traced export "$kb" --export-dwc "$work/sample" "$work/finds.zip"
traced import "$kb" --import-dwc "$work/download.csv" "$work/import"
for name in build preview extract atlas export import; do
  ! opened_vips "$name" || fail "$name: opened the picture library: $(grep libvips "$work/$name.trace" | head -1)"
done
cmp -s "$work/data/KVELAN.IMG" "$build/data/KVELAN.IMG" || fail "build: not the sample's pictures"
[ -s "$work/import/localities.csv" ] || fail "import: no localities.csv"

# --- a photograph is converted -------------------------------------------------------------------
cp -a "$work/sample" "$work/photo"
rm "$work/photo/species/1/picture.png"
convert -size 600x800 gradient:'#2050c0-#e0c040' -quality 90 "$work/photo/species/1/picture.jpg"
traced photo "$kb" "$work/photo" "$work/photo-data"
opened_vips photo || fail "photo: the picture library was not opened"
! cmp -s "$work/photo-data/KVELAN.IMG" "$work/data/KVELAN.IMG" || fail "photo: the picture is not in KVELAN.IMG"

# The same from an installation: the converter beside bin/, in lib/kvelan/modules/.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
[ -f "$work/prefix/lib/kvelan/modules/kvelan-pictures.so" ] || fail "install: no lib/kvelan/modules/kvelan-pictures.so"
"$work/prefix/bin/kvelan-build" "$work/photo" "$work/installed-data" >"$work/installed.out" 2>&1 ||
  fail "installed: $(tail -3 "$work/installed.out")"
cmp -s "$work/installed-data/KVELAN.IMG" "$work/photo-data/KVELAN.IMG" || fail "installed: another picture"

# --- without the converter -----------------------------------------------------------------------
mkdir -p "$work/alone/bin"
cp "$kb" "$work/alone/bin/"
"$work/alone/bin/kvelan-build" "$build/sample-source" "$work/alone-data" >/dev/null 2>&1 ||
  fail "alone: a build that converts nothing needs the converter"
set +e
"$work/alone/bin/kvelan-build" "$work/photo" "$work/alone-photo" >"$work/alone.out" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || fail "alone: exit code $code for a photograph without the converter"
grep -q '^species/1/picture.jpg: .*kvelan-pictures.so' "$work/alone.out" || fail "alone: $(cat "$work/alone.out")"
[ ! -e "$work/alone-photo" ] || fail "alone: a result was written"
echo "picture module: ok"
