# Sourced by the scripts and tests that need an X server: start_xvfb GEOMETRY [LOG] starts a
# private Xvfb on a display number it picks itself, exports DISPLAY and sets xvfb_pid (the caller
# kills it on exit); it returns 1 when the server does not come up within 10 s.
start_xvfb() {
  local geometry=$1 log=${2:-/dev/null} numberfile number=""
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -noreset -nolisten tcp 3>"$numberfile" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    number=$(head -1 "$numberfile")
    [ -n "$number" ] && break
    sleep 0.05
  done
  rm -f "$numberfile"
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
  for _ in $(seq 200); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# wait_for_pixels NAME WHAT X Y COLOUR [X Y COLOUR ...] waits up to 10 s until every (x, y,
# colour) of the list is on the screen, else calls fail WHAT. The caller defines shot NAME (a
# screenshot), pixel NAME X Y (its colour as #RRGGBB) and fail MESSAGE.
wait_for_pixels() {
  local name=$1 what=$2
  shift 2
  for _ in $(seq 200); do
    sleep 0.05
    shot "$name"
    local args=("$@") ok=1
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      [ "$(pixel "$name" "${args[i]}" "${args[i + 1]}")" = "${args[i + 2]}" ] || { ok=0; break; }
    done
    [ "$ok" = 1 ] && return 0
  done
  fail "$what"
}
