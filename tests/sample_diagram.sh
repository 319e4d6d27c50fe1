#!/usr/bin/env bash
# The map's diagram on the sample data (finds from 1900 to 1995): a window 3 x 95 + 50 pixels
# wide, centred, its frame in columns 152 and 486, the chart's base line from 182 to 470.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' "click 153 453" "click 412 432" "snapshot diagram" "key esc" "key esc" "key esc" \
  >"$work/script"
"$build/kvelan-drive" --pause 0 "$work/script" "$build/data" "$work/out" >/dev/null
[ "$(cat "$work/out/exit-code")" = 0 ] || { echo "exit code $(cat "$work/out/exit-code")"; exit 1; }
# The black columns of a row, as "x x x ...".
black() {
  /usr/bin/convert "$work/out/diagram.png" -crop "640x1+0+$1" -depth 8 txt:- |
    awk -F'[,:]' '/#000000/ {printf "%s%s", sep, $1; sep = " "}'
}
edges=$(black 239 | tr ' ' '\n' | awk '($1 >= 148 && $1 <= 156) || ($1 >= 482 && $1 <= 490)')
[ "$(echo $edges)" = "152 486" ] || { echo "the frame's sides at: $(echo $edges)"; exit 1; }
chart=$(black 332 | tr ' ' '\n' | awk '$1 > 163 && $1 < 475')
[ "$(head -1 <<<"$chart")" = 182 ] && [ "$(tail -1 <<<"$chart")" = 470 ] &&
  [ "$(wc -l <<<"$chart")" = 289 ] || { echo "base line not 182..470"; exit 1; }
echo "sample diagram: frame at 152 and 486, chart 182..470"
