#!/usr/bin/env bash
# The Debian package made by `cpack -G DEB` from the build folder: the installed paths under /usr,
# stripped programs, dependencies on runtime libraries only, a valid menu entry whose Exec is the
# installed launcher, manual pages that format without warnings, and no lintian error or warning.
# Usage: package_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/kvelan_*.deb) || fail "no package made"

# --- the files -----------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/files.txt"
expected=(/usr/bin/kvelan /usr/bin/kvelan-b /usr/bin/kvelan-build /usr/bin/kvelan-open
  /usr/lib/kvelan/modules/kvelan-pictures.so
  /usr/share/applications/kvelan.desktop
  /usr/share/doc/kvelan/README.md /usr/share/doc/kvelan/copyright /usr/share/doc/kvelan/changelog.gz
  /usr/share/man/man1/kvelan.1.gz /usr/share/man/man1/kvelan-b.1.gz
  /usr/share/man/man1/kvelan-open.1.gz /usr/share/man/man1/kvelan-build.1.gz)
for name in ADT ADX DSC DTB ICN IMG LSF PNT RES; do expected+=("/usr/share/kvelan/sample/KVELAN.$name"); done
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/kvelan.png")
done
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/files.txt" || fail "the package has no $path"
done
# Nothing but those and their folders: no tests, benchmarks or build tools.
while read -r path; do
  # grep reads to the end (no -q): a writer cut off by an early exit would fail the pipe.
  printf '%s\n' "${expected[@]}" | grep -x -e "$path" -e "$path/.*" >/dev/null || fail "the package holds $path"
done <"$work/files.txt"
[ "$(dpkg-deb -c "$deb" | grep -c '^-rwxr-xr-x root/root')" -eq 4 ] || fail "not four programs owned by root"

dpkg-deb -x "$deb" "$work/root"
for program in kvelan kvelan-b kvelan-build; do
  file -b "$work/root/usr/bin/$program" | grep -q "ELF.*, stripped" || fail "$program is not a stripped program"
done
file -b "$work/root/usr/lib/kvelan/modules/kvelan-pictures.so" | grep -q "ELF.*shared object.*, stripped" ||
  fail "the picture converter is not a stripped shared object"
[ "$(stat -c %a "$work/root/usr/lib/kvelan/modules/kvelan-pictures.so")" = 644 ] ||
  fail "the picture converter's mode is $(stat -c %a "$work/root/usr/lib/kvelan/modules/kvelan-pictures.so")"
# The packaged toolkit finds its converter where the package puts it: a photograph converts.
"$work/root/usr/bin/kvelan-build" --extract "$build/data" "$work/source" >/dev/null
rm "$work/source/species/1/picture.png"
convert -size 600x800 gradient:'#2050c0-#e0c040' "$work/source/species/1/picture.jpg"
"$work/root/usr/bin/kvelan-build" "$work/source" "$work/data" >"$work/build.txt" 2>&1 ||
  fail "the packaged kvelan-build cannot convert a photograph: $(tail -2 "$work/build.txt")"
for page in kvelan kvelan-build kvelan-b kvelan-open; do
  warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
man -l "$work/root/usr/share/man/man1/kvelan-open.1.gz" 2>/dev/null | grep "kvelan-open" >/dev/null ||
  fail "kvelan-open's manual page does not describe it"

# The menu entry starts the launcher the package installs.
entry="$work/root/usr/share/applications/kvelan.desktop"
desktop-file-validate "$entry" >"$work/validate.txt" || fail "desktop entry: $(cat "$work/validate.txt")"
grep -qx "Exec=/usr/bin/kvelan-open" "$entry" || fail "desktop entry: $(grep Exec "$entry")"

# --- the dependencies: the runtime libraries the programs and the converter link, and the font ---
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libsdl2-2.0-0 libcups2 libpng16-16 libvips42 fonts-dejavu-core; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends has no $package: $depends"
done
! grep -Eq -- "-dev|gtest|gmock|benchmark|cmake" <<<"$depends" || fail "Depends has build packages: $depends"

# --- lintian: nothing above the informational tags (what those say is in packaging/packaging.cmake)
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$work/lintian.txt")"
echo "package: ok"
