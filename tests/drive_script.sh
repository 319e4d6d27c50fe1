#!/usr/bin/env bash
# The test driver runs the whole program from a script: snapshots, console lines, exit code.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/script" <<'SCRIPT'
# hold Dn, at once tick "Синонимы", look, leave with Esc
hold 600 380 300
click 393 442
wait 50
snapshot synonyms
key esc
SCRIPT
"$build/kvelan-drive" --pause 216 "$work/script" "$build/data" "$work/out" >/dev/null
[ "$(cat "$work/out/exit-code")" = 0 ] || { echo "exit code $(cat "$work/out/exit-code")"; exit 1; }
printf 'Квеланы Ларимовецкой Области:\n       Нормальное завершение...\n' | diff -u - "$work/out/console.txt"
colour=$(/usr/bin/convert "$work/out/synonyms.png" -crop 1x1+390+439 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
[ "$colour" = "#AAAAAA" ] || { echo "synonyms box not crossed in grey: $colour"; exit 1; }
echo "driver: ok"
