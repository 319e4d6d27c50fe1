#!/usr/bin/env bash
# The build-time and test tools answer --help with their usage on standard output and exit 0, and
# a wrong argument with one line on standard error and exit 1; neither writes a file.
#   tests/tool_arguments.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "tool arguments: $*" >&2; exit 1; }

# run NAME ARGS...: runs the tool in an empty directory; sets code, out and err
run() {
  local name=$1 tool
  shift
  case $name in
    make-fonts) tool=$build/tools/make-fonts/make-fonts ;;
    make-sample-pictures) tool=$build/tools/sample-pictures/make-sample-pictures ;;
    *) tool=$build/$name ;;
  esac
  [ -x "$tool" ] || fail "$tool is not built"
  rm -rf "$work/cwd" && mkdir "$work/cwd"
  code=0
  (cd "$work/cwd" && "$tool" "$@" >"$work/out" 2>"$work/err") || code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ -z "$(ls -A "$work/cwd")" ] || fail "$name $*: wrote $(ls -A "$work/cwd")"
}

for name in make-fonts make-sample-pictures make-limit-dataset kvelan-drive; do
  for asked in --help -h; do
    run "$name" "$asked"
    [ "$code" = 0 ] || fail "$name $asked: exit code $code"
    [ -z "$err" ] || fail "$name $asked: said on standard error: $err"
    case $out in "usage: $name "*) ;; *) fail "$name $asked: no usage in: $out" ;; esac
  done
done

# tool|arguments (split at spaces), each wrong
while IFS='|' read -r name arguments; do
  # shellcheck disable=SC2086
  run "$name" $arguments
  [ "$code" = 1 ] || fail "$name $arguments: exit code $code"
  [ -z "$out" ] || fail "$name $arguments: said on standard output: $out"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$name $arguments: not one line: $err"
  case $err in "$name: "*) ;; *) fail "$name $arguments: the line does not name the tool: $err" ;; esac
done <<'CASES'
make-fonts|
make-fonts|--helps
make-fonts|fonts.cpp more.cpp
make-fonts|--preview
make-fonts|--sheet a.jhf
make-sample-pictures|
make-sample-pictures|--help pictures
make-sample-pictures|--colour pictures
make-sample-pictures|--localities
make-sample-pictures|pictures more
make-limit-dataset|
make-limit-dataset|--limits
make-limit-dataset|folder other
kvelan-drive|
kvelan-drive|--fast script data out
kvelan-drive|script data
kvelan-drive|--pause soon script data out
kvelan-drive|--pause 10 script data
CASES

# A script line it cannot read names the script and the line, and nothing runs.
printf 'move 10 10\nkey nonsense\n' >"$work/script"
run kvelan-drive --pause 0 "$work/script" "$build/data" "$work/drive"
[ "$code" = 1 ] || fail "a script with a wrong key: exit code $code"
[ "$err" = "$work/script:2: cannot understand: key nonsense" ] || fail "a wrong key: $err"
[ ! -e "$work/drive/exit-code" ] || fail "a script with a wrong key ran the program"
echo "tool arguments: all tools answer --help and refuse wrong arguments"
