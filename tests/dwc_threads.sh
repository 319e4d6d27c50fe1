#!/usr/bin/env bash
# The import of the benchmark's million-row download (dwc-bench-files, written once into
# BUILD_DIR/dwc-bench) on one thread and on four gives the same localities.csv and report byte
# for byte: plain and zipped into the benchmark's folder, and plain into a folder without a
# catalogue, which gets the same new catalogue.
#   tests/dwc_threads.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
kb="$build/kvelan-build"
bench="$build/dwc-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

"$build/dwc-bench-files" "$bench"

# import NAME TABLE KIND THREADS: a fresh copy of the folder (KIND "catalogue" keeps its
# species.csv, "new" has none), imported into on THREADS threads.
import() {
  local dir="$work/$1-$3-$4"
  cp -r "$bench/source" "$dir"
  [ "$3" = new ] && rm "$dir/species.csv" "$dir/synonyms.csv"
  "$kb" --import-dwc --threads "$4" "$2" "$dir" >"$dir.report" 2>"$dir.errors" ||
    fail "the import of $2 on $4 threads failed: $(cat "$dir.errors")"
}

for run in "plain $bench/occurrence.txt catalogue" "zip $bench/occurrence.zip catalogue" \
           "plain $bench/occurrence.txt new"; do
  set -- $run
  import "$1" "$2" "$3" 1
  import "$1" "$2" "$3" 4
  one="$work/$1-$3-1" four="$work/$1-$3-4"
  diff -r "$one" "$four" >/dev/null || fail "$1 into a $3 folder: the files differ on one thread and on four"
  cmp -s "$one.report" "$four.report" ||
    fail "$1 into a $3 folder: the reports differ: $(diff "$one.report" "$four.report" | head -5)"
  grep -q "^records read: 1000000$" "$four.report" || fail "$1: not every record read: $(head -3 "$four.report")"
done
[ -f "$work/plain-new-4/species.csv" ] || fail "no catalogue made for the new folder"
