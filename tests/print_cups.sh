#!/usr/bin/env bash
# Printing through a private CUPS server: raw queues whose backend writes each job to a file.
# The program's printer sink sends a composed buffer (and for the laser printer the soft font
# first, in the same job); the file must hold exactly those bytes. A printer out of reach (no
# server, no default queue, a queue that rejects jobs, is disabled, or whose backend fails)
# gives the message box and the program goes on, with no job left behind.
# Usage: print_cups.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
sample="$build/print-sample"
P=$(mktemp -d)
chmod 0755 "$P"  # the backend runs as lp
cupsd_pid=""

stop_server() {
  [ -n "$cupsd_pid" ] || return 0
  kill -TERM "$cupsd_pid" 2>/dev/null || true
  wait "$cupsd_pid" 2>/dev/null || true
  cupsd_pid=""
}
cleanup() {
  stop_server
  rm -rf "$P"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$P/log/error_log" ] && { echo "--- error_log:" >&2; tail -20 "$P/log/error_log" >&2; }
  exit 1
}

for tool in /usr/sbin/cupsd lpadmin lpstat cupsenable cupsdisable cupsaccept cupsreject cmp "$sample"; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# --- the server ------------------------------------------------------------------------------------
mkdir -p "$P"/{etc,lib/backend,spool/tmp,cache,run,log,out,work,home}
chmod 0777 "$P/out"
for d in cgi-bin daemon driver filter monitor notifier; do ln -s "/usr/lib/cups/$d" "$P/lib/$d"; done
cat >"$P/lib/backend/capture" <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture to file"'; exit 0; fi
out=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat -- "$6" > "$out" || exit 1; else cat > "$out" || exit 1; fi
EOF
chmod 0755 "$P/lib/backend/capture"
cat >"$P/etc/cups-files.conf" <<EOF
ServerRoot $P/etc
ServerBin $P/lib
RequestRoot $P/spool
TempDir $P/spool/tmp
CacheDir $P/cache
StateDir $P/run
Printcap $P/run/printcap
ErrorLog $P/log/error_log
AccessLog $P/log/access_log
PageLog $P/log/page_log
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
SystemGroup root
EOF
cat >"$P/etc/cupsd.conf" <<EOF
LogLevel info
Listen $P/run/cups.sock
Browsing No
DefaultShared No
WebInterface No
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The client side as a user with no printer settings of their own.
unset PRINTER LPDEST
export HOME="$P/home" CUPS_SERVER="$P/run/cups.sock"

/usr/sbin/cupsd -f -c "$P/etc/cupsd.conf" -s "$P/etc/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 500); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.01; done
lpstat -r 2>/dev/null | grep -q "is running" || fail "cupsd did not start"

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

# No queue yet, so no default one.
lpadmin -p rawq -E -v "capture:$P/out/rawq.prn"
out_of_reach "no default queue" matrix
[ ! -e "$P/out/rawq.prn" ] || fail "no default queue: a job reached the queue"
lpadmin -d rawq

run matrix sent
cmp 'PRNBUFF.$$$' "$P/out/rawq.prn" || fail "dot-matrix: the job differs from the buffer"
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
cupsaccept rawq

cupsdisable rawq
out_of_reach "a disabled queue" matrix
cupsenable rawq

# The backend cannot write its file: the job aborts, or under stop-printer the queue stops.
lpadmin -p brokenq -E -v "capture:$P/no/such/dir/out.prn"
PRINTER=brokenq out_of_reach "a backend that fails" matrix
lpadmin -p brokenq -o printer-error-policy=stop-printer
PRINTER=brokenq out_of_reach "a backend that fails, stopping its queue" laser

run matrix sent
cmp 'PRNBUFF.$$$' "$P/out/rawq.prn" || fail "after the faults: the job differs from the buffer"

stop_server
out_of_reach "no print server" laser

echo "print through CUPS: ok"
