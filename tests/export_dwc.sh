#!/usr/bin/env bash
# The sample's finds as a Darwin Core Archive on a UTM map: without a world file the export is
# refused; with one, the archive holds the three files, its XML is well formed, and every find's
# latitude, longitude and uncertainty agree with PROJ's own cs2cs and geod for the centre and the
# corners of its pixel; and the import of the archive gives back the same finds.
#   tests/export_dwc.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
kb="$build/kvelan-build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

"$kb" --extract "$build/data" "$work/source" >/dev/null
src="$work/source"

# No world file: refused, saying why, and nothing written.
if "$kb" --export-dwc "$src" "$work/finds.zip" 2>"$work/stderr"; then fail "exported without a world file"; fi
grep -q "map.pgw: the map has no world file" "$work/stderr" || fail "no reason given: $(cat "$work/stderr")"
[ ! -e "$work/finds.zip" ] || fail "an archive was written without a world file"

# 245 m pixels in UTM zone 37N (half the diagonal, about 173.3 m, tells rounding up from rounding
# off); the centre of the top-left pixel at E 400122.5, N 6200122.5.
A=245 E=-245 C=400122.5 F=6200122.5
printf '%s\n' $A 0 0 $E $C $F >"$src/resources/map.pgw"
echo "EPSG:32637" >"$src/resources/map.prj"
SOURCE_DATE_EPOCH=1700000000 "$kb" --export-dwc "$src" "$work/finds.zip" >"$work/stdout"
grep -q "finds.zip: 378 finds of 29 species" "$work/stdout" || fail "report: $(cat "$work/stdout")"

names=$(unzip -Z1 "$work/finds.zip" | sort | tr '\n' ' ')
[ "$names" = "eml.xml meta.xml occurrence.txt " ] || fail "the archive holds: $names"
unzip -q "$work/finds.zip" -d "$work/archive"
xmllint --noout "$work/archive/meta.xml" "$work/archive/eml.xml"
[ "$(xmllint --xpath 'string(//title)' "$work/archive/eml.xml")" = "Квеланы Ларимовецкой Области" ] ||
  fail "eml.xml: the title"
[ "$(xmllint --xpath 'string(//pubDate)' "$work/archive/eml.xml")" = "2023-11-14" ] ||
  fail "eml.xml: the date"
occurrence="$work/archive/occurrence.txt"
awk -F'\t' 'NF != 19 { print FILENAME ":" NR ": " NF " fields"; bad = 1 } END { exit bad }' "$occurrence"

# The sample lists its finds species by species in catalogue order, as the archive does.
tail -n +2 "$src/localities.csv" | cut -d, -f1-3 >"$work/pixels"
sort -s -t, -k1,1n "$work/pixels" | cmp -s - "$work/pixels" || fail "the sample's finds are not in catalogue order"
[ "$(wc -l <"$work/pixels")" -eq "$(($(wc -l <"$occurrence") - 1))" ] || fail "a find is missing"

# Centre and corners of every find's pixel in map coordinates, then in degrees through cs2cs.
corner() { awk -F, -v A=$A -v E=$E -v C=$C -v F=$F -v d="$1" \
  '{ printf "%.3f %.3f\n", C + A * ($2 + d), F + E * ($3 + d) }' "$work/pixels" |
  cs2cs -f %.10f EPSG:32637 EPSG:4326 | awk '{ print $1, $2 }'; }
corner 0 >"$work/centres"
paste -d' ' <(corner -0.5) <(corner 0.5) | geod +ellps=WGS84 -I -F %.6f +units=m |
  awk '{ print $3 }' >"$work/diagonals"
tail -n +2 "$occurrence" | awk -F'\t' '{ print $14, $15, $17 }' |
  paste -d' ' - "$work/centres" "$work/diagonals" |
  awk '{
    wrong = ""
    if (($1 - $4) ^ 2 > 1e-14 || ($2 - $5) ^ 2 > 1e-14) wrong = $1 " " $2 " is not " $4 " " $5
    half = $6 / 2; up = int(half); if (up < half) up++
    if ($3 != up) wrong = wrong " uncertainty " $3 ", half the diagonal " half
    seven = "\\.[0-9][0-9][0-9][0-9][0-9][0-9][0-9]"
    if ($1 !~ seven || $2 !~ seven) wrong = wrong " fewer than 7 decimals"
    if (wrong == "") next
    print "occurrence.txt:" NR + 1 ":" wrong; bad = 1
    if (++shown == 5) exit 1
  } END { exit bad }'

# The same folder gives the same archive.
SOURCE_DATE_EPOCH=1700000000 "$kb" --export-dwc "$src" "$work/again.zip" >/dev/null
cmp "$work/finds.zip" "$work/again.zip"
# The round trip: the archive imported into a copy of the folder gives the same localities.csv,
# which builds into the same localities file.
roundtrip() {  # SOURCE ARCHIVE
  rm -rf "$work/copy" "$work/built" "$work/built-again"
  cp -a "$1" "$work/copy"
  "$kb" --import-dwc --replace "$2" "$work/copy" >"$work/import" 2>&1 || fail "import: $(cat "$work/import")"
  diff "$1/localities.csv" "$work/copy/localities.csv" >&2 || fail "$2: the imported finds differ"
  "$kb" "$1" "$work/built" >/dev/null
  "$kb" "$work/copy" "$work/built-again" >/dev/null
  cmp "$work/built/KVELAN.PNT" "$work/built-again/KVELAN.PNT"
}
roundtrip "$src" "$work/finds.zip"

# Finds at the map's corners without date, herbarium or number, quotes and backslashes, repeated
# sheets, and every form of date, on a map in degrees without map.prj.
cp -a "$src" "$work/edges"
rm "$work/edges/resources/map.prj"
printf '%s\n' 0.01 0 0 -0.01 30.005 60.995 >"$work/edges/resources/map.pgw"
cat >"$work/edges/localities.csv" <<'CSV'
species,x,y,place1,place2,place3,date,herbarium,collector,number
1,0,0,"Поле ""Большое"", у дороги",,,,,Петров П.,
1,415,309, два  пробела ,,на \ камнях; {x},IX.1987 г.,LE,Сидоров,
1,200,100,Лес,у реки,,12.V.1985,LE,Иванов,15
1,200,100,Лес,у реки,,12.V.1985,LE,Иванов,15
2,10,309,Лес,,,1985-1986,ЛПИ,,15
2,415,0,Лес,,,лето 1924 года ровно,ЛПИ,"Иванов, Петров",
3,12,10,Лес,,,05.1985,,,
3,13,10,Лес,,,12.5.85,KVH,Я,1
CSV
"$kb" --export-dwc "$work/edges" "$work/edges.zip" >/dev/null
roundtrip "$work/edges" "$work/edges.zip"

echo "export: $(($(wc -l <"$occurrence") - 1)) finds agree with cs2cs and geod and come back the same"
