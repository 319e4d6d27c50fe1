#!/usr/bin/env bash
# End to end: the real kvelan in a 640 x 480 X server on the sample data, driven with xdotool as
# a person would, checked on screenshots, console lines and exit codes.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
kvelan="$build/kvelan"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of the program's own size makes the scale factor 1 and puts the window at (0, 0).
. "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb 640x480x24 "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

shot() { /usr/bin/import -window root "$work/$1.png"; }
pixel() { /usr/bin/convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$1: pixel ($2, $3) is $got, expected $4 ($5)"
}
# The main screen is up when the list area is white and the title bar's bottom line black.
wait_for_main_screen() {
  for _ in $(seq 200); do
    sleep 0.1
    shot "$1"
    [ "$(pixel "$1" 574 300)" = "#FFFFFF" ] && [ "$(pixel "$1" 320 26)" = "#000000" ] && return 0
  done
  fail "no main screen"
}
# Waits until a screenshot shows the colour at (x, y).
wait_for_pixel() {  # name x y colour what
  for _ in $(seq 100); do
    sleep 0.1
    shot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
  done
  fail "$1: no $5 (pixel ($2, $3) is $(pixel "$1" "$2" "$3"))"
}
list_digest() {
  /usr/bin/convert "$work/$1.png" -crop 256x306+316+62 +repage rgb:- | md5sum | cut -d' ' -f1
}
# The list rows FIRST..LAST of a screenshot (row r spans y 62 + 17r to 78 + 17r).
rows_digest() {
  /usr/bin/convert "$work/$1.png" -crop "256x$((17 * ($3 - $2 + 1)))+316+$((62 + 17 * $2))" +repage \
    rgb:- | md5sum | cut -d' ' -f1
}
expect_one_row_further() {  # before after what
  [ "$(rows_digest "$2" 1 17)" = "$(rows_digest "$1" 2 18)" ] || fail "$3 did not scroll one row"
}

# --- a normal run ---------------------------------------------------------------------------------
mkdir "$work/data"
cp "$build"/data/KVELAN.* "$work/data/"
(cd "$work/data" && exec "$kvelan" >"$work/out.txt" 2>"$work/err.txt") &
app_pid=$!

wait_for_main_screen main
expect_pixel main 0 0 "#FFFFFF" "title bar highlight"
expect_pixel main 100 5 "#555555" "title bar groove"
expect_pixel main 320 26 "#000000" "line under the title bar"
expect_pixel main 574 300 "#FFFFFF" "list area"
expect_pixel main 306 200 "#555555" "list bevel shadow"
expect_pixel main 307 200 "#000000" "list bevel deep line"
expect_pixel main 390 419 "#000000" "accepted names box crossed"
expect_pixel main 390 439 "#FFFFFF" "synonyms box not crossed"
expect_pixel main 45 100 "#555555" "logo frame shadow"
expect_pixel main 262 100 "#FFFFFF" "logo frame highlight"
before=$(list_digest main)

# A click on the first name opens its card; its three pages, then Esc back to the main screen
# with the list as it was (compared with the pointer beside the list).
xdotool mousemove 300 200
sleep 0.3
shot listed
listed=$(list_digest listed)
xdotool mousemove 400 90 mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for_pixel card 300 30 "#555555" "card: the upper frame of the Information page"
expect_pixel card 300 34 "#AAAAAA" "Information page inside its frame"
expect_pixel card 70 200 "#000000" "card window's outline"
xdotool mousemove 212 456 mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for_pixel picture 300 34 "#000000" "Picture page: the line around the picture"
xdotool mousemove 306 456 mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for_pixel finds 300 33 "#000000" "Localities page: the line around the map"
expect_pixel finds 100 200 "#FFFFFF" "white margin beside the map"
xdotool mousemove 300 200
sleep 0.2
xdotool key Escape
wait_for_pixel closed 300 30 "#AAAAAA" "main screen again where the card was"
wait_for_main_screen closed
[ "$(list_digest closed)" = "$listed" ] || fail "the list is not as it was before the card"

# "Синонимы" joins the synonyms to the list.
xdotool mousemove 393 442 mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 0.3
shot synonyms
expect_pixel synonyms 390 439 "#AAAAAA" "synonyms box crossed in grey"
with_synonyms=$(list_digest synonyms)
[ "$with_synonyms" != "$before" ] || fail "the list did not change with the synonyms"

# Two clicks on scroll-down at one spot, the pointer leaving 30 ms after the second: each click
# scrolls one row where it was made.
xdotool mousemove 600 380
sleep 0.2
xdotool mousedown 1 mouseup 1
sleep 0.3
shot down1
expect_one_row_further synonyms down1 "the first click on scroll-down"
xdotool mousedown 1 mouseup 1 sleep 0.03 mousemove 600 200
sleep 0.3
shot down2
expect_one_row_further down1 down2 "the second click on scroll-down at the same spot"

# Holding scroll-down moves the list.
xdotool mousemove 600 380 mousedown 1
sleep 0.5
xdotool mouseup 1
sleep 0.3
shot scrolled
[ "$(list_digest scrolled)" != "$(list_digest down2)" ] || fail "holding scroll-down did not scroll"

# --- an article: open it, show its last picture, scroll to its end, leave with Esc ---------------
wait_for_pixel() {
  for _ in $(seq 100); do
    sleep 0.1
    shot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
  done
  fail "$5"
}
area_digest() { /usr/bin/convert "$work/$1.png" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1; }
article_picture() { area_digest "$1" 256x175+80+35; }
article_text() { area_digest "$1" 457x213+78+223; }
click_at() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
hold_at() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep "$3"
  xdotool mouseup 1
  sleep 0.3
}

click_at 150 285  # the first article's button; its article has six pictures
wait_for_pixel article 300 430 "#FFFFFF" "no article viewer: the text box is not white"
expect_pixel article 70 100 "#000000" "viewer window outline"
expect_pixel article 353 160 "#555555" "picture button 1 pressed"
expect_pixel article 483 193 "#FFFFFF" "picture button 6 raised"

click_at 507 200
wait_for_pixel last-picture 483 193 "#555555" "picture button 6 not pressed"
expect_pixel last-picture 353 160 "#FFFFFF" "picture button 1 raised again"
[ "$(article_picture last-picture)" != "$(article_picture article)" ] || fail "picture 6 not shown"

hold_at 552 400 2  # 62 lines, 52 steps at one a frame
shot text-end
[ "$(article_text text-end)" != "$(article_text last-picture)" ] || fail "the text did not scroll"
hold_at 552 400 0.5
shot text-end-again
[ "$(article_text text-end-again)" = "$(article_text text-end)" ] || fail "the text was not at its end"

xdotool key Escape
wait_for_pixel back 300 430 "#AAAAAA" "the viewer did not leave"
wait_for_main_screen back
[ "$(list_digest back)" = "$(list_digest scrolled)" ] || fail "the list not where it was"

# The program ends with exit code 0 and the two lines of a normal termination.
expect_normal_end() {
  local code
  set +e
  wait "$app_pid"
  code=$?
  set -e
  app_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after $2"
  printf 'Квеланы Ларимовецкой Области:\n       Нормальное завершение...\n' |
    diff -u - "$1" || fail "console lines after $2"
}

xdotool key Escape
expect_normal_end "$work/out.txt" Esc

# --- SIGTERM ends normally too ---------------------------------------------------------------------
(cd "$work/data" && exec "$kvelan" >"$work/term.txt" 2>/dev/null) &
app_pid=$!
wait_for_main_screen again
kill -TERM "$app_pid"
expect_normal_end "$work/term.txt" SIGTERM

# --- the distribution map: a period, a territory and its export -----------------------------------
(cd "$work/data" && exec "$kvelan" >"$work/map.txt" 2>/dev/null) &
app_pid=$!
wait_for_main_screen before-map
xdotool mousemove 150 445 click 1
wait_for_pixels map "no map screen" 81 200 "#FFFFFF" 300 53 "#000000" 87 380 "#000000"
# The start slider from the axis's left end to x 200: the period starts in 1923.
xdotool mousemove 90 381 mousedown 1
sleep 0.2
xdotool mousemove 150 381
sleep 0.1
xdotool mousemove 200 381
sleep 0.2
xdotool mouseup 1
wait_for_pixels narrow "the start slider did not move" 87 380 "#AAAAAA" 197 380 "#000000"
# The territory (150, 100)-(300, 250), then its export.
xdotool mousemove 150 100 mousedown 1
sleep 0.2
xdotool mousemove 220 170
sleep 0.1
xdotool mousemove 300 250
sleep 0.2
xdotool mouseup 1
wait_for_pixels territory "no species list" 300 33 "#000000" 83 300 "#FFFFFF" 223 424 "#000000"
rm -f "$work/data/_KVELEXP.TXT"
xdotool mousemove 268 424 click 1
for _ in $(seq 100); do
  [ -f "$work/data/_KVELEXP.TXT" ] && break
  sleep 0.1
done
cmp "$work/data/_KVELEXP.TXT" "$(dirname "$0")/data/export/sample-150-100-300-250-from-200.txt" ||
  fail "the export of the territory differs from the expected file"
[ ! -e "$work/data/_KVELEXP.\$\$\$" ] || fail "the export left its temporary file"
xdotool key Escape
wait_for_pixels map-again "the species list did not close" 100 33 "#555555" 540 200 "#FFFFFF"
xdotool key Escape
wait_for_main_screen after-map
xdotool key Escape
expect_normal_end "$work/map.txt" "the distribution map"

# --- a data file missing ------------------------------------------------------------------------
rm "$work/data/KVELAN.PNT"
set +e
(cd "$work/data" && "$kvelan" >"$work/refused.txt" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || fail "exit code $code with KVELAN.PNT missing"
printf 'Квеланы Ларимовецкой Области:\nЗапуск Программы Не Возможен:\n       Нет Доступа К Файлу <KVELAN.PNT>...\n' >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/refused.txt" || fail "refusal lines"
shot refused
expect_pixel refused 320 240 "#000000" "no window after a refusal"

# --- printing through the dialog to a private print server ----------------------------------------
# A card on the dot-matrix printer with "Рисунок" added, the same card again on the laser printer
# (the modules kept), then the article on the laser printer (the type kept), as a PDF and on the
# dot-matrix one; each job as the queue's backend wrote it equals the buffer, after the soft font
# for laser, or the PDF file the program wrote.
. "$(dirname "$0")/../scripts/cups-server.sh"
cups_dir=$(mktemp -d)
cleanup_printing() {
  stop_cups_server
  rm -rf "$cups_dir"
  cleanup
}
trap cleanup_printing EXIT
start_cups_server "$cups_dir" || fail "cupsd did not start"
mkdir -m 0777 "$cups_dir/out"
job="$cups_dir/out/job.prn"
add_capture_queue e2eq "$job"
lpadmin -d e2eq

mkdir "$work/print"
cp "$build"/data/KVELAN.* "$work/print/"
buffer="$work/print/PRNBUFF.\$\$\$"
(cd "$work/print" && exec "$kvelan" >"$work/print.txt" 2>/dev/null) &
app_pid=$!
wait_for_main_screen before-print

# The dialog's groove lies on the white text box of the card and of the viewer.
open_print_dialog() {  # x y of the screen's "Печать"
  click_at "$1" "$2"
  wait_for_pixel "dialog-$1" 197 242 "#555555" "no print dialog"
}
# "Начать", then the job passed on by the queue and the dialog gone.
start_printing() {  # name matrix|laser|pdf
  rm -f "$job"
  click_at 264 339
  for _ in $(seq 100); do
    [ -f "$job" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -f "$job" ] || fail "$1: no job reached the queue"
  wait_for_pixel "$1" 197 242 "#FFFFFF" "$1: the dialog did not close"
  if [ "$2" = laser ]; then
    cat "$work/print/KVELAN.LSF" "$buffer" | cmp - "$job" || fail "$1: not the soft font and the buffer"
  elif [ "$2" = pdf ]; then
    cmp "$work/print/Статья-1.pdf" "$job" || fail "$1: the job differs from Статья-1.pdf"
    [ "$(cat "$job.type")" = application/pdf ] || fail "$1: the job came as $(cat "$job.type")"
  else
    cmp "$buffer" "$job" || fail "$1: the job differs from the buffer"
  fi
}

click_at 400 90
wait_for_pixel print-card 300 30 "#555555" "print: no card"
open_print_dialog 400 456
click_at 245 159 # "Рисунок"
wait_for_pixel marked 241 155 "#0000AA" "\"Рисунок\" not marked"
start_printing card-matrix matrix
[ "$(stat -c %s "$buffer")" -gt 34507 ] || fail "card-matrix: no picture in the buffer"
open_print_dialog 400 456
expect_pixel "dialog-400" 241 155 "#0000AA" "\"Рисунок\" still marked"
click_at 319 300 # the printer type
start_printing card-laser laser
xdotool key Escape
wait_for_main_screen print-card-left

click_at 150 285
wait_for_pixel print-article 300 430 "#FFFFFF" "print: no article viewer"
open_print_dialog 402 456
start_printing article-laser laser
open_print_dialog 402 456
click_at 319 300
start_printing article-pdf pdf
open_print_dialog 402 456
click_at 319 300
start_printing article-matrix matrix
xdotool key Escape
wait_for_main_screen print-article-left
xdotool key Escape
expect_normal_end "$work/print.txt" "printing"
echo "end-to-end: ok"
