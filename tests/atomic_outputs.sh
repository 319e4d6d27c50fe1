#!/usr/bin/env bash
# The builder's commands write whole or not at all. Each command of the table below runs on the
# sample's source folder over an earlier result:
# - under file size limits from nothing up to its largest file (a write past the limit fails as on
#   a full disk): it must exit with code 1, say why, and leave the earlier result as it was;
# - killed at random moments: every file under its final name is then whole, the earlier one or
#   the new one; a command of whole_folders replaces the folder in one step, so the folder is then
#   the earlier result or the new one (the atlas, and the import that makes a new folder's
#   catalogue);
# - killed at random moments with every rename held a while (under strace), so that kills land
#   between the steps that give the files their names.
#   tests/atomic_outputs.sh BUILD_DIR [KILLS [CASES]]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
kills=${2:-12}
kb="$build/kvelan-build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$kb" --extract "$build/data" "$work/sample" >/dev/null
# A world file for the export of the finds, whose archive is the same on every run of the same date.
printf '%s\n' 100 0 0 -100 500050 6120950 >"$work/sample/resources/map.pgw"
echo "EPSG:32637" >"$work/sample/resources/map.prj"
# Another catalogue, so that an earlier result differs from the new one in every data file.
cp -a "$work/sample" "$work/other"
sed -i '2s/,[^,]*,\([0-9]*\),\([0-9]*\)$/,Другое имя,\1,\2/' "$work/other/species.csv"
"$kb" "$work/other" "$work/other-data" >/dev/null
export SOURCE_DATE_EPOCH=1700000000
"$kb" --export-dwc "$work/other" "$work/other-finds.zip" >/dev/null

# One line per file under its final name: path and digest. Hidden folders and .part files are
# where the commands stage their work; a kill may leave them behind, beside the result.
snapshot() {
  if [ ! -e "$1" ]; then echo "(none)"; return; fi
  (cd "$1" && find . -path '*/.*.part' -prune -o -type f ! -name '*.part' -print0 |
    sort -z | xargs -0 -r sha256sum)
}

runner=()
# The cases: prepare_NAME DIR makes the earlier result in DIR/out; run_NAME DIR writes DIR/out,
# in a subshell that it replaces with the command (so that a kill reaches the command itself).
prepare_build() { cp -a "$work/other-data" "$1/out"; }
run_build() { exec "${runner[@]}" "$kb" "$work/sample" "$1/out"; }
prepare_extract() { :; }
run_extract() { exec "${runner[@]}" "$kb" --extract "$build/data" "$1/out"; }
prepare_atlas() { "$kb" --atlas "$work/other-data" "$1/out" >/dev/null; }
run_atlas() { exec "${runner[@]}" "$kb" --atlas "$build/data" "$1/out"; }
# The preview writes the pictures that the build converts: sources whose species pictures are grey
# PNGs, of other sizes and shades in the earlier one.
grey_pictures() {
  cp -a "$work/sample" "$2"
  python3 - "$2" "$1" <<'PY'
import os, struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def grey(path, width, height, shade):
    rows = b"".join(b"\0" + bytes([(shade + x) % 256 for x in range(width)]) for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
root, shade = sys.argv[1], int(sys.argv[2])
for species in os.listdir(os.path.join(root, "species")):
    for name, size in [("icon.png", (150 + shade, 170)), ("picture.png", (300, 410 + shade))]:
        grey(os.path.join(root, "species", species, name), size[0], size[1], shade)
PY
}
grey_pictures 0 "$work/sample-grey"
grey_pictures 40 "$work/other-grey"
prepare_preview() { "$kb" --preview "$work/other-grey" "$1/out" >/dev/null; }
run_preview() { exec "${runner[@]}" "$kb" --preview "$work/sample-grey" "$1/out"; }
# The import rewrites a source folder's finds from a download: here the sample's finds, one pixel
# to the right, on a map of 0.01 degree pixels.
python3 - "$work/sample" "$work/download.csv" <<'PY'
import csv, sys
source, download = sys.argv[1:]
names = {r["id"]: r["latin"] + " " + r["author"] for r in csv.DictReader(open(source + "/species.csv"))}
with open(download, "w", newline="") as f:
    out = csv.writer(f)
    out.writerow(["scientificName", "decimalLatitude", "decimalLongitude", "basisOfRecord",
                  "locality", "eventDate", "recordedBy"])
    for r in csv.DictReader(open(source + "/localities.csv")):
        x, y = min(int(r["x"]) + 1, 415), int(r["y"])
        out.writerow([names[r["species"]], "%.3f" % (60.995 - 0.01 * y),
                      "%.3f" % (30.005 + 0.01 * x), "PreservedSpecimen", r["place1"], "", r["collector"]])
PY
prepare_import() {
  cp -a "$work/sample" "$1/out"
  printf '%s\n' 0.01 0 0 -0.01 30.005 60.995 >"$1/out/resources/map.pgw"
  rm -f "$1/out/resources/map.prj"
}
run_import() { exec "${runner[@]}" "$kb" --import-dwc "$work/download.csv" "$1/out"; }
# The same download into a folder with no catalogue, only the map and the articles: the import
# makes the catalogue, and the folder is then the earlier one or the one with the whole catalogue.
prepare_new_folder() {
  prepare_import "$1"
  rm -rf "$1/out/species" "$1/out"/{species,synonyms,localities}.csv
}
run_new_folder() { run_import "$@"; }
prepare_export() { mkdir -p "$1/out" && cp "$work/other-finds.zip" "$1/out/finds.zip"; }
run_export() { exec "${runner[@]}" "$kb" --export-dwc "$work/sample" "$1/out/finds.zip"; }
cases=${3:-build extract export atlas preview import new_folder}
whole_folders="atlas new_folder"

largest_file() { find "$1" -type f -printf '%s\n' | sort -n | tail -1; }

fail() { echo "$1: $2" >&2; exit 1; }

# Kills at random moments within the command's span (of $dir, between $old and $new).
check_kills() {
  start=$(date +%s%N)
  ("run_$name" "$dir/try") >/dev/null 2>&1 || true
  span_us=$(( ($(date +%s%N) - start) / 1000 + 1 ))
  for (( k = 0; k < kills; k++ )); do
    reset
    ("run_$name" "$dir/try") >/dev/null 2>&1 &
    pid=$!
    at_us=$(( (RANDOM * 32768 + RANDOM) % span_us ))
    sleep "$(printf '%d.%06d' $(( at_us / 1000000 )) $(( at_us % 1000000 )))"
    kill -9 -- "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    seen=$(snapshot "$dir/try/out")
    [ "$seen" = "$old" ] || [ "$seen" = "$new" ] && continue
    [ "$seen" != "(none)" ] || fail "$name" "killed$1, the earlier result is gone"
    ! grep -qw "$name" <<<"$whole_folders" || fail "$name" "killed$1, the folder mixes files of both"
    while read -r line; do
      grep -qxF "$line" <<<"$old"$'\n'"$new" || fail "$name" "killed$1, a file is neither: $line"
    done <<<"$seen"
  done
}

for name in $cases; do
  dir="$work/case-$name"
  mkdir -p "$dir/earlier" "$dir/new"
  "prepare_$name" "$dir/earlier"
  cp -a "$dir/earlier/." "$dir/new/"
  ("run_$name" "$dir/new") >/dev/null 2>&1 || fail "$name" "does not run"
  old=$(snapshot "$dir/earlier/out")
  new=$(snapshot "$dir/new/out")
  [ "$old" != "$new" ] || fail "$name" "the earlier result equals the new one"
  reset() { rm -rf "$dir/try"; mkdir -p "$dir/try"; cp -a "$dir/earlier/." "$dir/try/"; }

  limit_blocks=$(( ($(largest_file "$dir/new/out") + 1023) / 1024 ))
  limits="0"
  for (( l = 1; l < limit_blocks; l = l * 3 + 1 )); do limits="$limits $l"; done
  for limit in $limits; do
    reset
    # The limit holds for every file the command writes, its messages too: they go through a pipe.
    set +e
    (ulimit -f "$limit"; "run_$name" "$dir/try" 2>&1 >/dev/null) | cat >"$dir/stderr"
    status=${PIPESTATUS[0]}
    set -e
    [ "$status" -eq 1 ] || fail "$name" "exit code $status under a limit of $limit KB"
    [ -s "$dir/stderr" ] || fail "$name" "no message under a limit of $limit KB"
    [ "$(snapshot "$dir/try/out")" = "$old" ] ||
      fail "$name" "the earlier result changed under a limit of $limit KB: $(cat "$dir/stderr")"
  done

  # A session of its own (setsid), so that the kill reaches strace and the command it runs.
  runner=(setsid)
  check_kills ""
  runner=(setsid strace -f -o /dev/null -e trace=rename,renameat,renameat2
    -e inject=rename,renameat,renameat2:delay_exit=60000)
  check_kills " while renaming"
  runner=()
  echo "$name: earlier result kept under $(wc -w <<<"$limits") limits and $kills kills, and $kills more while renaming"
done
