#!/usr/bin/env bash
# Printing through a private CUPS server: raw queues whose backend writes each job to a file.
# The PDF printer's document reaches the queue as one application/pdf job, the file it wrote.
# The program's printer sink sends a composed buffer (and for the laser printer the soft font
# first, in the same job); the file must hold exactly those bytes. A printer out of reach (no
# server, no default queue, a queue that rejects jobs, is disabled, or whose backend fails)
# gives the message box and the program goes on, with no job left behind. The whole program,
# headless on the sample data with the system's printer, prints a card and an article through
# the print dialog on both printer types, and meets the same faults on its card.
# Usage: print_cups.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
sample="$build/print-sample"
drive="$build/kvelan-drive"
P=$(mktemp -d)
chmod 0755 "$P"  # the backend runs as lp
cupsd_pid=""

cleanup() {
  stop_cups_server
  rm -rf "$P"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$P/log/error_log" ] && { echo "--- error_log:" >&2; tail -20 "$P/log/error_log" >&2; }
  exit 1
}

for tool in /usr/sbin/cupsd lpadmin lpstat cupsenable cupsdisable cupsaccept cupsreject cmp convert "$sample" "$drive"; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# --- the server ------------------------------------------------------------------------------------
. "$(dirname "$0")/../scripts/cups-server.sh"
mkdir -p "$P"/{out,work,data,drive}
chmod 0777 "$P/out"
start_cups_server "$P" || fail "cupsd did not start"

# --- the cases -------------------------------------------------------------------------------------
cd "$P/work"
cp "$build/data/KVELAN.LSF" .

run() {  # type expected-output
  local said
  said=$("$sample" "$1") || fail "print-sample $1 ended with $?: $said"
  [ "$said" = "$2" ] || fail "print-sample $1 said '$said', expected '$2'"
}
no_job_left() {  # what
  [ -z "$(lpstat -o 2>/dev/null)" ] || fail "$1: a job is left: $(lpstat -o)"
}
out_of_reach() {  # what type
  run "$2" "not sent"
  [ -s 'PRNBUFF.$$$' ] || fail "$1: the buffer is gone"
  no_job_left "$1"
}

# --- the whole program ----------------------------------------------------------------------------
cp "$build"/data/KVELAN.* "$P/data/"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }

# The card of the first name with all four modules, or the first article, printed through the
# dialog; snapshots before "Печать", at the first poll after "Начать" and after one Esc more.
print_script() {  # card|article matrix|laser
  echo "printer system"
  if [ "$1" = card ]; then
    printf '%s\n' "click 400 90" "wait 300" "snapshot before" "click 400 456" "wait 100" \
      "click 245 159" "click 245 219"  # "Рисунок" and "Гербарные этикетки" on
  else
    printf '%s\n' "click 150 285" "wait 300" "snapshot before" "click 402 456" "wait 100"
  fi
  [ "$2" = laser ] && echo "click 319 300"  # the printer type
  [ "$2" = pdf ] && printf '%s\n' "click 319 300" "click 319 300"
  printf '%s\n' "click 264 339" "snapshot started" "key esc" "snapshot after" "key esc" "key esc"
}
drive_print() {  # name card|article matrix|laser
  print_script "$2" "$3" >"$P/drive/$1.txt"
  rm -f "$P/data/PRNBUFF.\$\$\$"
  "$drive" --pause 0 "$P/drive/$1.txt" "$P/data" "$P/drive/$1" >/dev/null ||
    fail "$1: kvelan ended with $(cat "$P/drive/$1/exit-code")"
  [ -s "$P/data/PRNBUFF.\$\$\$" ] || fail "$1: no buffer"
}
# The message box "Принтер Выключен, Или Отсутствует" (324 x 65, centred) covers (165, 230).
message_box_shown() { [ "$(pixel "$P/drive/$1/started.png" 165 230)" = "#AAAAAA" ]; }
program_prints() {  # name card|article matrix|laser
  rm -f "$P/out/rawq.prn"
  drive_print "$@"
  ! message_box_shown "$1" || fail "$1: the message box came"
  local buffer="$P/data/PRNBUFF.\$\$\$"
  if [ "$3" = laser ]; then
    cat "$P/data/KVELAN.LSF" "$buffer" | cmp - "$P/out/rawq.prn" ||
      fail "$1: the job is not the soft font and the buffer"
  else
    cmp "$buffer" "$P/out/rawq.prn" || fail "$1: the job differs from the buffer"
  fi
}
program_out_of_reach() {  # what card|article matrix|laser
  local name=${1// /-}
  drive_print "$name" "$2" "$3"
  message_box_shown "$name" || fail "$1: no message box"
  cmp -s "$P/drive/$name/before.png" "$P/drive/$name/after.png" ||
    fail "$1: the screen printing started from is not as it was"
  no_job_left "$1"
}

job_format() { cat "$P/out/$1.prn.type"; }
# The whole program on the PDF printer: the file named after what was printed, then (with a
# queue) the same bytes as one PDF job.
program_prints_pdf() {  # name card|article file queued|unqueued
  local file="$P/data/$3"
  rm -f "$P/out/rawq.prn" "$file"
  print_script "$2" pdf >"$P/drive/$1.txt"
  "$drive" --pause 0 "$P/drive/$1.txt" "$P/data" "$P/drive/$1" >/dev/null ||
    fail "$1: kvelan ended with $(cat "$P/drive/$1/exit-code")"
  ! message_box_shown "$1" || fail "$1: the message box came"
  [ -s "$file" ] || fail "$1: no $3"
  head -c 5 "$file" | cmp -s - <(printf '%%PDF-') || fail "$1: $3 is not a PDF"
  if [ "$4" = queued ]; then
    cmp "$file" "$P/out/rawq.prn" || fail "$1: the job differs from $3"
    [ "$(job_format rawq)" = application/pdf ] || fail "$1: the job came as $(job_format rawq)"
  else
    [ ! -e "$P/out/rawq.prn" ] || fail "$1: a job reached the queue"
  fi
}

# No queue yet, so no default one.
lpadmin -p rawq -E -v "capture:$P/out/rawq.prn"
out_of_reach "no default queue" matrix
program_out_of_reach "program, no default queue" card matrix
[ ! -e "$P/out/rawq.prn" ] || fail "no default queue: a job reached the queue"
program_prints_pdf pdf-no-default-queue card Dolnaria-ciliata.pdf unqueued
lpadmin -d rawq

program_prints_pdf card-pdf card Dolnaria-ciliata.pdf queued
program_prints_pdf article-pdf article Статья-1.pdf queued
run pdf sent
cmp Sample.pdf "$P/out/rawq.prn" || fail "pdf: the job differs from the file"
[ "$(job_format rawq)" = application/pdf ] || fail "pdf: the job came as $(job_format rawq)"

program_prints card-matrix card matrix
[ "$(stat -c %s "$P/data/PRNBUFF.\$\$\$")" -gt 34507 ] || fail "card-matrix: no picture in the buffer"
program_prints card-laser card laser
program_prints article-matrix article matrix
program_prints article-laser article laser
head -c 8 "$P/data/PRNBUFF.\$\$\$" | cmp -s - <(printf '\033E\033(866X') ||
  fail "article-laser: the buffer does not start with the reset and the soft font again"

run matrix sent
cmp 'PRNBUFF.$$$' "$P/out/rawq.prn" || fail "dot-matrix: the job differs from the buffer"
[ "$(job_format rawq)" = application/vnd.cups-raw ] || fail "dot-matrix: the job came as $(job_format rawq)"
LC_ALL=C grep -q $'\x1a' "$P/out/rawq.prn" || fail "dot-matrix: the byte 1Ah did not arrive"
[ "$(stat -c %s 'PRNBUFF.$$$')" -gt 34507 ] || fail "dot-matrix: buffer too short"

run laser sent
cat KVELAN.LSF 'PRNBUFF.$$$' | cmp - "$P/out/rawq.prn" || fail "laser: the job is not the soft font and the buffer"

# PRINTER chooses the queue, as for any CUPS client.
lpadmin -p otherq -E -v "capture:$P/out/otherq.prn"
PRINTER=otherq run matrix sent
cmp 'PRNBUFF.$$$' "$P/out/otherq.prn" || fail "PRINTER: the job did not go to otherq"
PRINTER=nosuchq out_of_reach "PRINTER names no queue" matrix

cupsreject rawq
out_of_reach "a rejecting queue" laser
out_of_reach "a rejecting queue, PDF" pdf
program_out_of_reach "program, a rejecting queue" card laser
cupsaccept rawq

cupsdisable rawq
out_of_reach "a disabled queue" matrix
cupsenable rawq

# The backend cannot write its file: the job aborts, or under stop-printer the queue stops.
lpadmin -p brokenq -E -v "capture:$P/no/such/dir/out.prn"
PRINTER=brokenq out_of_reach "a backend that fails" matrix
PRINTER=brokenq program_out_of_reach "program, a backend that fails" card matrix
lpadmin -p brokenq -o printer-error-policy=stop-printer
PRINTER=brokenq out_of_reach "a backend that fails, stopping its queue" laser

run matrix sent
cmp 'PRNBUFF.$$$' "$P/out/rawq.prn" || fail "after the faults: the job differs from the buffer"

stop_cups_server
out_of_reach "no print server" laser
program_out_of_reach "program, no print server" article laser
program_prints_pdf pdf-no-print-server article Статья-1.pdf unqueued

echo "print through CUPS: ok"
