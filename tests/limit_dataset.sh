#!/usr/bin/env bash
# The dataset at every limit: the builder accepts it (with its warnings of titles wider than their
# buttons), it survives extraction, and the program browses every screen on it without a fault:
# the main list in all its selections, cards with every page and the description to its end,
# every article with every picture and its text to the end,
# the distribution map with its sliders and diagram, a territory over the whole map with its list,
# labels, diagram and export.
#   tests/limit_dataset.sh BUILD_DIR [OUT_DIR]   (OUT_DIR keeps the data and the snapshots)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=${2:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
fail() { echo "limit dataset: $*" >&2; exit 1; }
rm -rf "$work/source" "$work/data" "$work/again" "$work/out"
"$build/make-limit-dataset" "$work/source"
"$build/kvelan-build" "$work/source" "$work/data" 2>"$work/warnings" || fail "the builder refused it"
[ "$(grep -c 'warning: title has 50 characters' "$work/warnings")" = 5 ] ||
  fail "unexpected builder warnings: $(cat "$work/warnings")"
"$build/kvelan-build" --extract "$work/data" "$work/again" || fail "it does not extract"

script=$work/tour
{
  echo "# cards, from the list of accepted names: species 1 (30 synonyms, 50 finds from corner to"
  echo "# corner), 7 (50 finds at one point), 18 (no finds) and 26 (the list's last entry)"
  for entry in "11 0" "12 0" "8 0" "18 12"; do
    set -- $entry
    for i in $(seq "$2"); do echo "move 606 387"; echo "key enter"; done
    echo "click 440 $((60 + 17 * $1 + 8))"
    echo "move 552 400"
    for i in $(seq 195); do echo "key enter"; done
    echo "snapshot card-$1-information"
    echo "click 185 122"
    echo "click 306 456"
    for point in "113 35" "526 342" "300 200" "526 342"; do echo "move $point"; echo "wait 50"; done
    echo "snapshot card-$1-localities"
    echo "click 212 456"
    echo "click 400 456"
    echo "key esc"
    echo "hold 606 78 500"
  done
  echo "# printing: the card of species 1 with all four modules on the dot-matrix printer, the"
  echo "# laser printer and as a PDF, then article 1 as a PDF and on the two printers"
  echo "click 440 $((60 + 17 * 11 + 8))"
  echo "click 400 456"
  echo "click 243 159"
  echo "click 243 219"
  echo "snapshot print-dialog"
  echo "click 264 339"
  for printer in laser pdf; do
    echo "click 400 456"
    echo "click 387 300"
    echo "click 264 339"
  done
  echo "key esc"
  echo "click 153 283"
  echo "click 402 456"
  echo "snapshot print-article-dialog"
  echo "click 264 339"
  for printer in matrix laser; do
    echo "click 402 456"
    echo "click 387 300"
    echo "click 264 339"
  done
  echo "snapshot printed-article"
  echo "key esc"
  echo "# main list: to the end and back in every selection"
  echo "hold 606 387 1000"
  echo "hold 606 78 1000"
  echo "click 393 442"
  echo "click 393 462"
  for i in $(seq 92); do echo "move 606 387"; echo "key enter"; done
  echo "snapshot list-end"
  echo "hold 606 78 2000"
  echo "# articles: every picture, the text to its end"
  for a in 1 2 3 4 5; do
    echo "click 153 $((283 + 34 * (a - 1)))"
    for p in 1 2 3 4 5 6; do echo "click $((314 + 65 * ((p - 1) % 3 + 1))) $((167 + 33 * ((p - 1) / 3)))"; done
    echo "move 552 400"
    for i in $(seq 295); do echo "key enter"; done
    echo "snapshot article-$a"
    echo "hold 552 250 200"
    echo "key esc"
  done
  echo "# the distribution map: sliders, diagram"
  echo "click 153 453"
  echo "snapshot map"
  echo "move 90 382"; echo "press"; echo "move 300 382"; echo "release"
  echo "move 550 382"; echo "press"; echo "move 320 382"; echo "release"
  echo "snapshot period"
  echo "move 320 382"; echo "press"; echo "move 550 382"; echo "release"
  echo "move 300 382"; echo "press"; echo "move 60 382"; echo "release"
  echo "click 412 432"
  echo "snapshot map-diagram"
  echo "key esc"
  echo "# a territory over the whole map but its top left corner: list, labels, diagram, export"
  echo "move 113 55"; echo "press"; echo "move 300 200"; echo "move 527 363"; echo "release"
  echo "snapshot territory"
  echo "move 544 373"
  for i in $(seq 5); do echo "key enter"; done
  echo "click 120 424"
  echo "hold 544 201 500"
  for row in 1 7; do
    echo "click 200 $((175 + 16 * (row - 1) + 8))"
    echo "move 530 360"
    for i in $(seq 50); do echo "key enter"; done
    echo "snapshot labels-$row"
    echo "hold 530 153 300"
    echo "key esc"
  done
  echo "click 374 424"
  echo "snapshot territory-diagram"
  echo "key esc"
  echo "click 265 424"
  echo "key esc"
  echo "key esc"
  echo "snapshot main"
  echo "key esc"
} >"$script"

"$build/kvelan-drive" --pause 0 "$script" "$work/data" "$work/out" >/dev/null || true
[ "$(cat "$work/out/exit-code")" = 0 ] || fail "exit code $(cat "$work/out/exit-code"): $(tail -1 "$work/out/console.txt")"
printf 'Квеланы Ларимовецкой Области:\n       Нормальное завершение...\n' |
  diff -u - "$work/out/console.txt" || fail "the console lines differ"
# A territory starts strictly inside the map: it leaves out the finds on the map's top row and
# left column. Of the others every one is counted and has its label.
inside=$(awk -F, 'NR > 1 && $2 > 0 && $3 > 0' "$work/source/localities.csv" | wc -l)
export=$(iconv -f CP866 -t UTF-8 "$work/data/_KVELEXP.TXT")
grep -q "Общее количество местонахождений: $inside" <<<"$export" ||
  fail "the export does not count $inside finds"
[ "$(grep -c "Этикетка #" <<<"$export")" = "$inside" ] || fail "the export does not hold $inside labels"
grep -q "Период: 1801 - 2000 гг." <<<"$export" || fail "the export's period is not the whole one"
# The PDF of the card holds every one of its 50 labels.
pdfs=("$work"/data/*.pdf)
[ "${#pdfs[@]}" = 2 ] || fail "not two PDF files: ${pdfs[*]}"
card_pdf=$(ls "$work"/data/*.pdf | grep -v 'Статья')
[ "$(pdftotext "$card_pdf" - | grep -c "Этикетка #")" = 50 ] || fail "$card_pdf does not hold 50 labels"
[ -s "$work/data/Статья-1.pdf" ] || fail "no Статья-1.pdf"
echo "limit dataset: built, extracted and browsed on every screen"
