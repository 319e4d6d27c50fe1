#!/usr/bin/env bash
# The sample data survives extraction: extracting the nine files and building them again gives
# the same bytes.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/kvelan-build" --extract "$build/data" "$work/source"
"$build/kvelan-build" "$work/source" "$work/again"
for f in "$build"/data/KVELAN.*; do
  cmp "$f" "$work/again/$(basename "$f")"
done
echo "round trip: $(ls "$build"/data | wc -l) files identical"
