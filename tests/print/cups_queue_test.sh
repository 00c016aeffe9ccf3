#!/usr/bin/env bash
# Prints a dial through a real CUPS queue: starts a CUPS daemon of its own (its own
# configuration, spool and socket, so that it clashes with no other), adds a cups-pdf
# queue that writes into a folder of its own, sends "helvor-cli print ... --printer" to it
# and waits for the PDF the queue writes, with the sheets of the layout.  The daemon it
# started is stopped at the end, whatever happened.
#
#   cups_queue_test.sh HELVOR_CLI DIAL_FILE
#
# Exit 0 when the PDF came with the expected page count, 77 (skipped) when CUPS or
# cups-pdf is not installed (tools/install-deps.sh installs them) or cannot run here
# (cupsd and the cups-pdf backend need root), 1 otherwise.
set -u

cli=$1
dial=$2
skip() { echo "SKIPPED: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend writes as root only"
for tool in /usr/sbin/cupsd lpadmin pdfinfo; do
  command -v "$tool" >/dev/null || skip "$tool is missing: run tools/install-deps.sh"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "cups-pdf is missing: run tools/install-deps.sh"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -r "$ppd" ] || skip "the cups-pdf PPD is missing"

work=$(mktemp -d /tmp/helvor-cups-XXXXXX)
chmod 755 "$work"
queue=helvor-test-$$
# cups-pdf reads the configuration named after its device URI, in /etc/cups only.
pdfconf=/etc/cups/cups-pdf-$queue.conf
cupsd_pid=

cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -f "$pdfconf"
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/out" "$work/pdfspool"
chmod 777 "$work/out"
socket=$work/cups.sock

cat >"$work/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
CONF
cat >"$pdfconf" <<CONF
Out $work/out
AnonDirName $work/out
Spool $work/pdfspool
Log $work/log
Grp root
CONF

/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$socket
for _ in $(seq 50); do
  [ -S "$socket" ] && break
  sleep 0.1
done
[ -S "$socket" ] || { cat "$work/log/error_log" 2>/dev/null; skip "cupsd did not start here"; }

lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>"$work/lpadmin.err" || {
  cat "$work/lpadmin.err"
  echo "FAILED: the cups-pdf queue could not be added"
  exit 1
}

cp "$dial" "$work/cadran.hvd"
QT_QPA_PLATFORM=offscreen "$cli" print "$work/cadran.hvd" --layout four --printer "$queue" || {
  echo "FAILED: helvor-cli print --printer $queue"
  exit 1
}

# The queue converts the job and writes it as a PDF named after the job title.
pdf=
for _ in $(seq 600); do
  pdf=$(find "$work/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
  if [ -n "$pdf" ] && ! lpstat -o "$queue" 2>/dev/null | grep -q .; then break; fi
  sleep 0.1
done
if [ -z "$pdf" ]; then
  echo "FAILED: no PDF from the queue"
  tail -n 20 "$work/log/error_log" 2>/dev/null
  exit 1
fi
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
# HELVOR_CUPS_KEEP names a folder that keeps a copy of the PDF, to look at.
[ -n "${HELVOR_CUPS_KEEP:-}" ] && cp "$pdf" "$HELVOR_CUPS_KEEP/"
echo "queue $queue wrote $(basename "$pdf") with $pages pages"
[ "$pages" = 4 ] || { echo "FAILED: 4 sheets expected"; exit 1; }
case "$(basename "$pdf")" in
  *cadran_4*) ;;
  *) echo "FAILED: the job is not titled cadran_4"; exit 1 ;;
esac
exit 0
