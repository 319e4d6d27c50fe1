#!/usr/bin/env bash
# The real SDL window under Xvfb: exact colours on screen at scale 2, pointer coordinates from
# host clicks, key codes, the drawn pointer, Esc and SIGTERM endings.
# Usage: window_xvfb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
check="$build/window-check"
work=$(mktemp -d)
xvfb_pid="" check_pid=""

cleanup() {
  [ -n "$check_pid" ] && kill "$check_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/out" ] && { echo "--- window-check said:" >&2; cat "$work/out" "$work/err" >&2; }
  exit 1
}

for tool in Xvfb xdotool /usr/bin/import /usr/bin/convert "$check"; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# A screen on which the largest whole scale is 2.
. "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb 1400x1100x24 "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

wait_for_line() {  # pattern
  for _ in $(seq 100); do grep -qx "$1" "$work/out" && return 0; sleep 0.1; done
  fail "no line '$1'"
}

start_check() {
  : >"$work/out"
  "$check" >"$work/out" 2>"$work/err" &
  check_pid=$!
  wait_for_line ready
}

expect_exit() {  # what
  local rc=0
  for _ in $(seq 50); do kill -0 "$check_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$check_pid" 2>/dev/null && fail "still running after $1"
  wait "$check_pid" || rc=$?
  check_pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc after $1"
}

pixel() {  # x y -> RRGGBB of the screenshot
  /usr/bin/convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 | tr a-f A-F
}

start_check
eval "$(xdotool search --sync --name '^Kvelan$' getwindowgeometry --shell)"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window ${WIDTH}x$HEIGHT, expected scale 2"
wx=$X wy=$Y
screen_x() { echo $((wx + 2 * $1 + 1)); }
screen_y() { echo $((wy + 2 * $1 + 1)); }

# Colour c fills x 40c..40c+39; sample both pixels of a scaled column at two heights.
/usr/bin/import -window root "$work/shot.png"
colours=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
         555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)
for c in $(seq 0 15); do
  for vx in $((40 * c)) $((40 * c + 39)); do
    for vy in 0 479; do
      for dx in 0 1; do
        got=$(pixel $((wx + 2 * vx + dx)) $((wy + 2 * vy + dx)))
        [ "$got" = "${colours[$c]}" ] || fail "colour $c at ($vx,$vy): $got, expected ${colours[$c]}"
      done
    done
  done
done
# The letterbox outside the window is the root's, not ours: the window is exactly 1280 x 960.
echo "colours ok"

# Clicks of the left and right buttons at scaled positions.
xdotool mousemove "$(screen_x 100)" "$(screen_y 50)"
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for_line "press 100 50 1"
wait_for_line release
xdotool mousemove "$(screen_x 639)" "$(screen_y 479)"
sleep 0.2
xdotool mousedown 3
xdotool mouseup 3
wait_for_line "press 639 479 2"
echo "pointer ok"

# Keys: a character, a key without one, Enter; Alt+Enter belongs to the window.
xdotool key a Up alt+Return Return
wait_for_line "key 72"
wait_for_line "key 13"
codes=$(grep '^key' "$work/out" | tr '\n' ' ')
[ "$codes" = "key 97 key 0 key 72 key 13 " ] || fail "key codes: $codes"
echo "keys ok"

# The pointer is drawn into the presented frame: tip outline black, face white, over colour 7.
xdotool key s
wait_for_line "pointer on"
xdotool mousemove "$(screen_x 300)" "$(screen_y 200)"
sleep 0.5
/usr/bin/import -window root "$work/shot.png"
[ "$(pixel "$(screen_x 300)" "$(screen_y 200)")" = 000000 ] || fail "no pointer outline at its tip"
[ "$(pixel "$(screen_x 301)" "$(screen_y 205)")" = FFFFFF ] || fail "no pointer face"
[ "$(pixel "$(screen_x 310)" "$(screen_y 200)")" = AAAAAA ] || fail "pointer wider than drawn"
echo "drawn pointer ok"

# Resized to 1000 x 1000 the largest whole factor is 1: the picture is centred, black around it,
# and host positions map through the new placement.
window=$(xdotool search --name '^Kvelan$' | head -1)
xdotool windowsize "$window" 1000 1000
sleep 0.5
ox=$((wx + 180)) oy=$((wy + 260))
/usr/bin/import -window root "$work/shot.png"
[ "$(pixel $((wx + 5)) $((wy + 5)))" = 000000 ] || fail "letterbox not black"
[ "$(pixel $((ox + 639)) $((oy + 479)))" = FFFFFF ] || fail "picture not centred after resize"
[ "$(pixel $((ox + 640)) $((oy + 479)))" = 000000 ] || fail "picture wider than 640 after resize"
[ "$(pixel $((ox + 20)) $((oy - 1)))" = 000000 ] || fail "picture higher than 480 after resize"
xdotool mousemove $((ox + 250)) $((oy + 7))
xdotool mousedown 1
xdotool mouseup 1
wait_for_line "press 250 7 1"
echo "letterbox ok"

xdotool key Escape
wait_for_line "key 27"
expect_exit Escape
[ "$(tail -1 "$work/out")" = "       Нормальное завершение..." ] || fail "console line after Esc"

# SIGTERM and SIGINT are quit requests: normal termination through the quit handler.
for signal in TERM INT; do
  start_check
  kill -$signal "$check_pid"
  wait_for_line quit
  expect_exit SIG$signal
done
echo "endings ok"

# Without an X server SDL falls back to a driver that shows nothing: no suitable display.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY "$check" >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" -eq 2 ] && grep -qx "no display" "$work/out" || fail "no X server: exit code $rc"
echo "no display ok"
