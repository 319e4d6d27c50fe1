#!/usr/bin/env bash
# run.sh BUILD_DIR TARGET SECONDS CORPUS [libFuzzer options...]: runs one fuzz target of a fuzz
# build over its seeds. CORPUS "fresh" starts from the seeds alone in a directory removed
# afterwards (the short runs of the tests); "kept" grows BUILD_DIR/fuzz/corpus/TARGET.
set -euo pipefail
build=$1 target=$2 seconds=$3 corpus=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$build/fuzz/fuzz-$target
seeds=$build/fuzz/seeds/$target
[ -x "$fuzzer" ] || { echo "run.sh: no fuzz target $fuzzer" >&2; exit 2; }
[ -d "$seeds" ] || { echo "run.sh: no seeds in $seeds" >&2; exit 2; }
case $target in
  csv|coloured-lines|png|export) dict=$here/source.dict ;;
  dwc-*) dict=$here/dwc.dict ;;
  picture-convert) dict=$here/pictures.dict ;;
  *) dict=$here/data-files.dict ;;
esac
# The whole program's seeds all run the same good dataset: kept whole, and mutated at full length
# from the start, each stays the base of its own file's cases.
extra=()
[ "$target" = program ] && extra=(-keep_seed=1 -len_control=0)
crashes=$build/fuzz/crashes
mkdir -p "$crashes"
if [ "$corpus" = fresh ]; then
  corpus=$(mktemp -d "${TMPDIR:-/tmp}/kvelan-fuzz-$target.XXXXXX")
  trap 'rm -rf "$corpus"' EXIT
else
  corpus=$build/fuzz/corpus/$target
  mkdir -p "$corpus"
fi
# A case that takes more than two seconds is a hang; leaks end the run as a crash does.
"$fuzzer" -max_total_time="$seconds" -timeout=2 -dict="$dict" -print_final_stats=1 \
  -artifact_prefix="$crashes/$target-" "${extra[@]}" "$@" "$corpus" "$seeds"
