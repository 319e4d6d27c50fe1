#!/usr/bin/env bash
# A short random walk over every screen, on the sample and on the dataset at every limit; the
# long one is scripts/random-walk.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/random-walk" 1 3000 "$build/data"
"$build/make-limit-dataset" "$work/source"
"$build/kvelan-build" "$work/source" "$work/data" 2>/dev/null
"$build/random-walk" 2 2000 "$work/data"
