#!/usr/bin/env bash
# The Windows build in Wine beside the Linux build, each in a private X server of the same size:
# the zip holds the folder as it should, the programs import only Windows' own DLLs, and driven
# by the same clicks and keys the two show the same screens pixel for pixel, leave with Esc as
# Esc leaves, end with exit code 0 and the two lines, and print a card on the dot-matrix and
# the laser printer into a private CUPS queue and export a territory byte for byte alike; the
# Windows "PDF" type prints its pages there as a job of its own and writes nothing into the folder.
# Usage: wine.sh LINUX_BUILD_DIR kvelan-windows-x64.zip
set -euo pipefail
build=$(cd "${1:?Linux build directory}" && pwd)
zip=$(realpath "${2:?the Windows zip}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 0755 "$work"  # the print queue's backend runs as lp
xvfb_pid=""
app_pid=""
cupsd_pid=""
# Debian's wine64 package keeps its programs out of PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -d "$WINEPREFIX" ] && timeout 10 "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  stop_cups_server
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${KVELAN_KEEP_FAILED:-}" ] && cp -r "$work" "$KVELAN_KEEP_FAILED"
  exit 1
}
. "$here/../../scripts/xvfb.sh"
. "$here/../../scripts/cups-server.sh"

# --- the zip and the programs' imports --------------------------------------------------------
data_files="ADT ADX DSC DTB ICN IMG LSF PNT RES"
unzip -q "$zip" -d "$work/unzipped"
expected=$(for f in kvelan.exe kvelan-b.exe README.txt $(printf 'KVELAN.%s ' $data_files); do
  echo "Kvelan/$f"
done | sort)
[ "$(cd "$work/unzipped" && find . -type f | sed 's|^\./||' | sort)" = "$expected" ] ||
  fail "the zip holds $(cd "$work/unzipped" && find . -type f | sort | tr '\n' ' ')"
folder="$work/unzipped/Kvelan"
for f in $data_files; do
  cmp "$folder/KVELAN.$f" "$build/data/KVELAN.$f" || fail "KVELAN.$f is not the sample's"
done
for words in "Запуск" "Starting it" "Microsoft Print to PDF" "PRINTER" "Alt+Enter"; do
  grep -q "$words" "$folder/README.txt" || fail "the README does not say \"$words\""
done
# Windows' own DLLs; the C and C++ runtimes and the thread library are linked in.
windows_dlls="kernel32.dll user32.dll gdi32.dll winspool.drv winmm.dll msvcrt.dll advapi32.dll"
for exe in kvelan.exe kvelan-b.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$folder/$exe" | sed -n 's/^\tDLL Name: //p' |
    tr 'A-Z' 'a-z')
  [ -n "$imports" ] || fail "$exe: no imports found"
  for dll in $imports; do
    [[ " $windows_dlls " == *" $dll "* ]] || fail "$exe imports $dll"
  done
done

# --- a print queue, a Wine prefix and a display --------------------------------------------------
start_cups_server "$work/cups" || fail "cupsd did not start"
mkdir -m 0777 "$work/jobs"
job="$work/jobs/job.prn"
add_capture_queue wineq "$job"
lpadmin -d wineq
timeout 120 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
timeout 60 "$wineserver" -w
# Each program has an X server of its own, as each would have a desktop: the window that an SDL
# program gave the focus to leaves the focus nowhere when it goes.
new_display() {  # [geometry]
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  start_xvfb "${1:-1024x768}x24" "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# --- driving a program ----------------------------------------------------------------------------
# Coordinates are the program's own: the window's client area starts at (ox, oy) on the screen
# and shows each of the program's pixels as scale x scale pixels.
ox=0
oy=0
scale=1
shots=""
find_window() {
  for _ in $(seq 300); do
    local id
    for id in $(xdotool search --onlyvisible --name '^Kvelan$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" = $((640 * scale)) ] && [ "$HEIGHT" = $((480 * scale)) ]; then
        ox=$X
        oy=$Y
        return 0
      fi
    done
    sleep 0.05
  done
  fail "$1: no window of $((640 * scale)) x $((480 * scale))"
}
move() { xdotool mousemove $((ox + scale * $1)) $((oy + scale * $2)); }
click() {
  move "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
screen() { /usr/bin/import -window root "$work/screen.png"; }
# Without the time of writing, two crops of the same pixels are the same bytes.
crop() {
  /usr/bin/convert "$work/screen.png" -crop "$((640 * scale))x$((480 * scale))+$ox+$oy" +repage -strip \
    -define png:exclude-chunks=date,time "$1"
}
pixel() {
  /usr/bin/convert "$work/screen.png" -crop "1x1+$((ox + scale * $1))+$((oy + scale * $2))" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -1
}
# Waits until every (x, y, colour) is on the screen, then until two screenshots are alike.
snap() {  # name x y colour [x y colour ...]
  local name=$1 ok
  shift
  for _ in $(seq 100); do
    sleep 0.1
    screen
    ok=1
    local args=("$@")
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      [ "$(pixel "${args[i]}" "${args[i + 1]}")" = "${args[i + 2]}" ] || { ok=0; break; }
    done
    [ "$ok" = 1 ] && break
  done
  [ "$ok" = 1 ] || fail "$shots: $name did not come (pixel (${1}, ${2}) is $(pixel "$1" "$2"))"
  crop "$shots/$name.png"
  for _ in $(seq 30); do
    sleep 0.15
    screen
    crop "$shots/$name.next.png"
    cmp -s "$shots/$name.png" "$shots/$name.next.png" && { rm "$shots/$name.next.png"; return 0; }
    mv "$shots/$name.next.png" "$shots/$name.png"
  done
  fail "$shots: $name does not hold still"
}
main_screen() { snap "$1" 574 300 "#FFFFFF" 320 26 "#000000" 390 419 "#000000"; }
# "Начать" in the print dialog; the job once the queue has passed it on, kept as NAME.prn.
print_job() {  # name
  rm -f "$job" "$job.type"
  click 264 339
  for _ in $(seq 300); do
    [ -f "$job.type" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -f "$job.type" ] || fail "$shots: $1: no job reached the queue"
  mv "$job" "$shots/$1.prn"
  mv "$job.type" "$shots/$1.type"
  snap "$1-done" 197 242 "#FFFFFF"
}
open_print_dialog() { click 400 456 && snap "$1" 197 242 "#555555"; }

# "Экспорт" in the territory's species list; the file kept as NAME.txt once the temporary one has
# given it its name (replacing an export before it).
export_territory() {  # name
  local file="$run/_KVELEXP.TXT" before
  before=$(md5sum 2>/dev/null <"$file" || true)
  click 268 424
  for _ in $(seq 100); do
    [ -f "$file" ] && [ ! -e "$run/_KVELEXP.\$\$\$" ] && [ "$(md5sum <"$file")" != "$before" ] && break
    sleep 0.1
  done
  [ -f "$file" ] && [ "$(md5sum <"$file")" != "$before" ] || fail "$shots: $1: no export"
  cp "$file" "$shots/$1.txt"
}

# The same clicks and keys for both programs in the folder $run; the screens, exports and jobs
# land in $shots.
drive() {
  main_screen main
  click 400 90
  snap card-information 300 30 "#555555" 300 34 "#AAAAAA"
  click 212 456
  snap card-picture 300 34 "#000000"
  click 306 456
  snap card-localities 300 33 "#000000" 100 200 "#FFFFFF"
  move 300 200
  xdotool key Escape
  main_screen after-card
  click 150 285
  snap article 300 430 "#FFFFFF" 353 160 "#555555"
  xdotool key Escape
  main_screen after-article
  click 150 445
  snap map 81 200 "#FFFFFF" 300 53 "#000000" 87 380 "#000000"
  move 150 100
  xdotool mousedown 1
  sleep 0.2
  move 220 170
  sleep 0.1
  move 300 250
  sleep 0.2
  xdotool mouseup 1
  snap territory 300 33 "#000000" 83 300 "#FFFFFF" 223 424 "#000000"
  export_territory export
  printf 'an earlier export\r\n' >"$run/_KVELEXP.TXT"
  export_territory export-again
  xdotool key Escape
  snap map-again 100 33 "#555555" 540 200 "#FFFFFF"
  xdotool key Escape
  main_screen after-map
  click 400 90
  snap print-card 300 30 "#555555"
  open_print_dialog print-dialog
  print_job matrix
  open_print_dialog print-dialog-again
  click 319 300  # the laser printer
  print_job laser
  open_print_dialog print-dialog-pdf
  click 319 300  # the PDF printer
  print_job pdf
  xdotool key Escape
  main_screen after-print
}

# Esc on the main screen: exit code 0 and the two lines of a normal termination.
expect_normal_end() {  # console-file what
  local code
  set +e
  wait "$app_pid"
  code=$?
  set -e
  app_pid=""
  [ "$code" -eq 0 ] || fail "$2: exit code $code ($(cat "$1.err" 2>/dev/null))"
  printf 'Квеланы Ларимовецкой Области:\n       Нормальное завершение...\n' |
    diff -u - <(tr -d '\r' <"$1") || fail "$2: the console lines"
}

# --- Linux, then Windows -------------------------------------------------------------------------
mkdir "$work/linux" "$work/linux-shots" "$work/windows-shots"
cp "$build"/data/KVELAN.* "$work/linux/"
new_display
(cd "$work/linux" && exec timeout 300 "$build/kvelan" >"$work/linux.txt" 2>"$work/linux.txt.err") &
app_pid=$!
shots="$work/linux-shots"
run="$work/linux"
find_window Linux
drive
xdotool key Escape
expect_normal_end "$work/linux.txt" Linux

cp -r "$folder" "$work/windows"
new_display
(cd "$work/windows" && exec timeout 300 "$wine" kvelan.exe >"$work/windows.txt" 2>/dev/null) &
app_pid=$!
shots="$work/windows-shots"
run="$work/windows"
find_window Windows
drive

# Alt+Enter: the frame in the middle of the whole screen at the scale 1, and back.
xdotool key alt+Return
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Kvelan$' | head -1)")"
  [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] && break
  sleep 0.05
done
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "Alt+Enter: the window is $WIDTH x $HEIGHT"
ox=$((X + 192)) oy=$((Y + 144))
move 264 339  # where the pointer was on the main screen
main_screen full-screen
cmp -s "$work/windows-shots/full-screen.png" "$work/windows-shots/after-print.png" ||
  fail "Alt+Enter: the full screen does not show the main screen"
xdotool key alt+Return
find_window "Alt+Enter again"
xdotool key Escape
expect_normal_end "$work/windows.txt" Windows
cp "$work/windows/PRNBUFF.\$\$\$" "$work/windows-shots/laser-buffer"  # the last buffer made

# --- kvelan-b at the scale 2, with a printer out of reach ------------------------------------------
# The program's pixels at the scale 2 fit a display of 1400 x 1100, with the window's frame. The
# printer PRINTER names is not there: the message box comes, and the card is as it was.
unreachable() {
  main_screen main
  click 400 90
  snap card 300 30 "#555555"
  open_print_dialog print-dialog
  click 264 339
  snap message-box 165 230 "#AAAAAA" 187 219 "#FFFF55"  # its text
  xdotool key Escape
  snap card-again 300 30 "#555555" 165 230 "#FFFFFF"
  xdotool key Escape
  main_screen after-card
}
scale=2
mkdir "$work/linux-b-shots" "$work/windows-b-shots"
new_display 1400x1100
(cd "$work/linux" && PRINTER=absent exec timeout 300 "$build/kvelan-b" >"$work/linux-b.txt" \
  2>"$work/linux-b.txt.err") &
app_pid=$!
shots="$work/linux-b-shots"
find_window "Linux kvelan-b"
unreachable
xdotool key Escape
expect_normal_end "$work/linux-b.txt" "Linux kvelan-b"
new_display 1400x1100
(cd "$work/windows" && PRINTER=absent exec timeout 300 "$wine" kvelan-b.exe >"$work/windows-b.txt" \
  2>/dev/null) &
app_pid=$!
shots="$work/windows-b-shots"
find_window "Windows kvelan-b"
unreachable
xdotool key Escape
expect_normal_end "$work/windows-b.txt" "Windows kvelan-b"
scale=1

# --- a data file missing: exit code 1 and the same lines --------------------------------------------
rm "$work/linux/KVELAN.PNT" "$work/windows/KVELAN.PNT"
refused() {  # name command...
  local name=$1 code
  shift
  set +e
  "$@" >"$work/$name-refused.txt" 2>/dev/null
  code=$?
  set -e
  [ "$code" = 1 ] || fail "$name: exit code $code with KVELAN.PNT missing"
}
(cd "$work/linux" && refused linux timeout 60 "$build/kvelan")
(cd "$work/windows" && refused windows timeout 60 "$wine" kvelan.exe)
grep -q 'KVELAN.PNT' "$work/linux-refused.txt" || fail "Linux: no line names KVELAN.PNT"
diff -u "$work/linux-refused.txt" <(tr -d '\r' <"$work/windows-refused.txt") ||
  fail "the lines of a refused start differ"

# --- the same screens, the same jobs ---------------------------------------------------------------
for png in "$work"/linux-shots/*.png "$work"/linux-b-shots/*.png; do
  name=$(basename "$png" .png)
  windows_png=${png/linux-/windows-}
  differing=$(/usr/bin/compare -metric AE "$png" "$windows_png" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "$name: $differing pixels differ between Linux and Windows"
done
for export in export export-again; do
  cmp "$work/linux-shots/$export.txt" "$work/windows-shots/$export.txt" ||
    fail "$export: the Windows export differs from the Linux one"
done
cmp -s "$work/windows-shots/export.txt" "$work/windows-shots/export-again.txt" ||
  fail "the second export is not the first one"
for printer in matrix laser; do
  cmp "$work/linux-shots/$printer.prn" "$work/windows-shots/$printer.prn" ||
    fail "$printer: the Windows job differs from the Linux one"
done
cat "$work/windows/KVELAN.LSF" "$work/windows-shots/laser-buffer" | cmp - "$work/windows-shots/laser.prn" ||
  fail "laser: the Windows job is not the soft font and the buffer"
# Wine's printer driver turns the GDI pages into PostScript: as many A4 pages as the PDF has.
pdf=$(ls "$work"/linux/*.pdf)
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
ps="$work/windows-shots/pdf.prn"
[ "$(cat "$work/windows-shots/pdf.type")" = application/postscript ] ||
  fail "pdf: the job came as $(cat "$work/windows-shots/pdf.type")"
grep -a -q -x "%%Pages: $pages" "$ps" || fail "pdf: the job has not the $pages pages of $(basename "$pdf")"
grep -a -q '^%%BeginFeature: \*PageSize A4' "$ps" || fail "pdf: the job is not on A4"
extra=$(cd "$work/windows" && ls | grep -v -x -e kvelan.exe -e kvelan-b.exe -e README.txt \
  -e 'KVELAN\....' -e 'PRNBUFF\.\$\$\$' -e '_KVELEXP\.TXT' || true)
[ -z "$extra" ] || fail "Windows wrote into the folder: $extra"
echo "wine: ok"
