# Sourced by the tests and scripts that print: a private CUPS server in a directory of its own,
# with raw queues whose backend copies each job to a file.
#
#   start_cups_server DIR   sets it up in DIR, starts cupsd, exports CUPS_SERVER and a HOME
#                           without printer settings, unsets PRINTER and LPDEST, sets cupsd_pid;
#                           returns 1 when the server does not come up within 5 s
#   add_capture_queue NAME FILE   a raw queue whose jobs land in FILE (mode 0600, user lp), the
#                           job's document format in FILE.type
#   stop_cups_server        stops it and waits for it (safe to call twice)

start_cups_server() {
  local P=$1
  mkdir -p "$P"/{etc,lib/backend,spool/tmp,cache,run,log,home}
  chmod 0755 "$P" # the backend runs as lp
  for d in cgi-bin daemon driver filter monitor notifier; do ln -sfn "/usr/lib/cups/$d" "$P/lib/$d"; done
  cat >"$P/lib/backend/capture" <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture to file"'; exit 0; fi
out=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat -- "$6" > "$out" || exit 1; else cat > "$out" || exit 1; fi
printf '%s\n' "$CONTENT_TYPE" > "$out.type" || exit 1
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
  for _ in $(seq 500); do
    lpstat -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.01
  done
  return 1
}

add_capture_queue() {
  lpadmin -p "$1" -E -v "capture:$2"
}

stop_cups_server() {
  [ -n "${cupsd_pid:-}" ] || return 0
  kill -TERM "$cupsd_pid" 2>/dev/null || true
  wait "$cupsd_pid" 2>/dev/null || true
  cupsd_pid=""
}
