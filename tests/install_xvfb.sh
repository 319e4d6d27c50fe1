#!/usr/bin/env bash
# Installed Kvelan: `cmake --install` into a temporary prefix, then the installed launcher started
# as the menu entry starts it, on the installed sample, in a 640 x 480 X server: the splash, the
# main screen, a card printed from the user's copy of the sample to a private print server's
# queue, Esc, the two console lines and exit code 0.
# Usage: install_xvfb.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cups_dir=$(mktemp -d)  # apart from work, which the queue's backend (user lp) cannot enter
xvfb_pid=""
app_pid=""
cupsd_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  declare -F stop_cups_server >/dev/null && stop_cups_server
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work" "$cups_dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"

# The menu entry: valid, and its Exec is this prefix's launcher.
entry="$prefix/share/applications/kvelan.desktop"
desktop-file-validate "$entry" >"$work/validate.txt" ||
  fail "the desktop entry does not validate: $(cat "$work/validate.txt")"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=$prefix/bin/kvelan-open" ] || fail "desktop entry: $exec_line"
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kvelan.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done

# --- the X server and the print server ------------------------------------------------------------
. "$here/../scripts/xvfb.sh"
start_xvfb 640x480x24 "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
. "$here/../scripts/cups-server.sh"
start_cups_server "$cups_dir" || fail "cupsd did not start"
mkdir -m 0777 "$cups_dir/out"
job="$cups_dir/out/job.prn"
add_capture_queue installq "$job"
lpadmin -d installq

shot() { /usr/bin/import -window root "$work/$1.png"; }
pixel() { /usr/bin/convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
click_at() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# --- the menu entry's command: the installed launcher on the installed sample ----------------------
export XDG_DATA_HOME="$work/data-home"
copy="$XDG_DATA_HOME/kvelan/sample"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "${exec_line#Exec=}" >"$work/out.txt" 2>"$work/err.txt") &
app_pid=$!

# The splash: the black screen around the panel, the panel and the logo's yellow flower centre.
wait_for_pixels splash "no splash" 20 20 "#000000" 500 300 "#AAAAAA" 188 175 "#FFFF55"
wait_for_pixels main "no main screen" 574 300 "#FFFFFF" 320 26 "#000000" 20 20 "#AAAAAA"
for file in "$prefix"/share/kvelan/sample/KVELAN.*; do
  cmp "$file" "$copy/$(basename "$file")" || fail "the user's copy of $(basename "$file") differs"
done

# The first name's card, "Печать", "Рисунок" (no part is chosen at first), "Начать": the job is
# the buffer in the user's copy.
click_at 400 90
wait_for_pixels card "no card" 300 30 "#555555"
click_at 400 456
wait_for_pixels dialog "no print dialog" 197 242 "#555555"
click_at 245 159
wait_for_pixels marked "\"Рисунок\" not marked" 241 155 "#0000AA"
click_at 264 339
buffer="$copy/PRNBUFF.\$\$\$"
for _ in $(seq 100); do
  [ -f "$job" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.1
done
[ -f "$job" ] || fail "no job reached the queue"
[ -s "$buffer" ] || fail "no print buffer in the user's copy"
cmp "$buffer" "$job" || fail "the job differs from the buffer"
[ ! -e "$prefix/share/kvelan/sample/PRNBUFF.\$\$\$" ] || fail "a buffer in the installed sample"
wait_for_pixels printed "the dialog did not close" 197 242 "#FFFFFF"

xdotool key Escape
wait_for_pixels card-left "the card did not close" 574 300 "#FFFFFF" 300 30 "#AAAAAA"
xdotool key Escape
set +e
wait "$app_pid"
code=$?
set -e
app_pid=""
[ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err.txt")"
printf 'Квеланы Ларимовецкой Области:\n       Нормальное завершение...\n' |
  diff -u - "$work/out.txt" || fail "console lines"
echo "installed: ok"
