#!/usr/bin/env bash
# The installed launcher kvelan-open and the README's uninstall command: it finds the program and the sample beside itself (also
# through a link), starts the program in the folder given or in the user's copy of the sample,
# makes that copy on the first start and again only when the installed sample is newer, keeps
# what the program wrote there, and passes the program's exit code. The program is replaced by a
# stand-in that notes where it ran and ends with code 3.
# Usage: install_launcher.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
installed="$prefix/share/kvelan/sample"
[ "$(ls "$installed" | wc -l)" -eq 9 ] || fail "not nine files in $installed: $(ls "$installed")"
cat >"$prefix/bin/kvelan" <<'EOF'
#!/bin/sh
pwd >"$RAN_IN"
exit 3
EOF
chmod a-w "$installed"/* "$installed"  # as a package installs it, read-only for the user

export RAN_IN="$work/ran-in"
export HOME="$work/home"
mkdir -p "$HOME" "$work/elsewhere" "$work/dataset"
launch() {  # expected-exit-code args...: runs the launcher from elsewhere
  local expected=$1 code=0
  shift
  rm -f "$RAN_IN"
  (cd "$work/elsewhere" && "$launcher" "$@") >"$work/said.txt" 2>&1 || code=$?
  [ "$code" -eq "$expected" ] || fail "kvelan-open $*: exit code $code, expected $expected: $(cat "$work/said.txt")"
}
ran_in() {  # folder what
  [ -f "$RAN_IN" ] || fail "$2: the program did not run"
  [ "$(cat "$RAN_IN")" = "$1" ] || fail "$2: the program ran in $(cat "$RAN_IN"), not $1"
}
same_as_installed() {  # copy what
  for file in "$installed"/*; do
    cmp -s "$file" "$1/$(basename "$file")" || fail "$2: $(basename "$file") differs from the installed one"
    [ "$(stat -c %A "$1/$(basename "$file")" | cut -c3)" = w ] ||
      fail "$2: $(basename "$file") is not writable by its owner"
  done
}

# --- through a link from another folder, as from /usr/local/bin ----------------------------------
mkdir "$work/links"
ln -s "$prefix/bin/kvelan-open" "$work/links/kvelan-open"
for launcher in "$prefix/bin/kvelan-open" "$work/links/kvelan-open"; do
  # A dataset folder given, relative to where the launcher is started: no copy of the sample.
  unset XDG_DATA_HOME
  launch 3 ../dataset
  ran_in "$work/dataset" "$launcher ../dataset"
  [ ! -e "$HOME/.local/share/kvelan" ] || fail "$launcher ../dataset: a copy of the sample was made"

  # Without: the copy in ~/.local/share, or in XDG_DATA_HOME when it is an absolute path.
  launch 3
  ran_in "$HOME/.local/share/kvelan/sample" "$launcher, no XDG_DATA_HOME"
  same_as_installed "$HOME/.local/share/kvelan/sample" "$launcher, no XDG_DATA_HOME"
  XDG_DATA_HOME=relative launch 3
  ran_in "$HOME/.local/share/kvelan/sample" "$launcher, a relative XDG_DATA_HOME"
  [ ! -e "$work/elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"
  rm -rf "$HOME/.local"
done

# --- the user's copy: made once, kept with what the program wrote, made again when older ---------
launcher="$prefix/bin/kvelan-open"
export XDG_DATA_HOME="$work/data-home"
copy="$XDG_DATA_HOME/kvelan/sample"
launch 3
ran_in "$copy" "first start"
same_as_installed "$copy" "first start"
echo "buffer" >"$copy/PRNBUFF.\$\$\$"
echo "export" >"$copy/_KVELEXP.TXT"
echo "changed by the user" >"$copy/KVELAN.ADX"  # newer than the installed file
launch 3
ran_in "$copy" "second start"
[ "$(cat "$copy/KVELAN.ADX")" = "changed by the user" ] || fail "second start: the copy was made again"

chmod u+w "$installed" "$installed/KVELAN.ADX"
touch -d "+1 hour" "$installed/KVELAN.ADX"  # as an upgrade of the package brings it
chmod a-w "$installed" "$installed/KVELAN.ADX"
launch 3
same_as_installed "$copy" "after the upgrade"
[ "$(cat "$copy/PRNBUFF.\$\$\$")" = buffer ] && [ "$(cat "$copy/_KVELEXP.TXT")" = export ] ||
  fail "after the upgrade: the program's files in the copy are lost"
[ "$(ls "$copy" | wc -l)" -eq 11 ] || fail "after the upgrade: other files than the eleven: $(ls "$copy")"

rm "$copy/KVELAN.PNT"  # a file of the copy lost
launch 3
same_as_installed "$copy" "a file of the copy lost"

# Installed with the prefix ~/.local, the installed sample is the user's copy: run where it lies.
XDG_DATA_HOME="$prefix/share" launch 3
ran_in "$installed" "the installed sample as the user's copy"

# --- what it refuses -------------------------------------------------------------------------------
launch 1 "$work/no-such-folder"
[ ! -e "$RAN_IN" ] || fail "no such folder: the program ran"
grep -q "no-such-folder: no such folder" "$work/said.txt" || fail "no such folder: $(cat "$work/said.txt")"
launch 1 --bogus
launch 1 "$work/dataset" "$work/dataset"
launch 0 --help
grep -q "^Usage: kvelan-open \[DATA_DIR\]" "$work/said.txt" || fail "--help: $(cat "$work/said.txt")"

chmod u+w "$installed" && rm "$installed"/KVELAN.* && chmod a-w "$installed"
rm -rf "$XDG_DATA_HOME"
launch 1
[ ! -e "$RAN_IN" ] || fail "no sample installed: the program ran"
grep -q "no sample data in $installed" "$work/said.txt" || fail "no sample: $(cat "$work/said.txt")"
# --- the README's uninstall command leaves no file of a fresh install -----------------------------
# The lines after "p=~/.local", with p the prefix here.
uninstall=$(sed -n '/^    p=~\/.local$/,/^$/p' "$(dirname "$0")/../README.md" | sed 1d)
grep -q '"$p"/bin/kvelan' <<<"$uninstall" || fail "no uninstall command in the README"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
(p=$prefix && eval "$uninstall")
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "the README's uninstall command left: $left"
echo "launcher: ok"
