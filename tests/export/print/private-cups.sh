#!/bin/sh
# A print server of a test's own: "start DIR" runs cupsd on the socket
# DIR/cups.sock with two queues: "Lumira_Test", an A4 PDF printer whose
# backend keeps every job as it came in DIR/out/job-N.pdf, and
# "Lumira_Raw", a raw queue keeping its jobs in DIR/raw; "stop DIR" ends that server. Start exits
# with 77 when no cupsd is installed and 1 when it does not come up.
set -eu
action=$1
dir=$2
# The waits for the server, with the one bound of the screen checks.
. "$(dirname "$0")/../../support/screen-wait.sh"
case $action in
stop)
  [ -f "$dir/cupsd.pid" ] || exit 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || exit 0
  # Its files go with the test's folder: wait until it has let go of them.
  holds gone "$pid" || true
  exit 0
  ;;
start) ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
cupsd=$(command -v cupsd || true)
[ -n "$cupsd" ] || { [ -x /usr/sbin/cupsd ] && cupsd=/usr/sbin/cupsd; } || true
[ -n "$cupsd" ] || { echo "no cupsd" >&2; exit 77; }
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
mkdir -p "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp" "$dir/out" "$dir/bin/backend"
# Started as root, the server makes its temporary files as the user it
# hands filters to.
chmod 1777 "$dir/tmp"
for helper in daemon filter notifier; do
  [ -e "/usr/lib/cups/$helper" ] && ln -sfn "/usr/lib/cups/$helper" "$dir/bin/$helper"
done
cat >"$dir/bin/backend/keep" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Keeps each job as it came"'; exit 0; }
out=${DEVICE_URI#keep:}/job-$1.pdf
if [ -n "${6:-}" ]; then cp "$6" "$out.part"; else cat >"$out.part"; fi && chmod 644 "$out.part" && mv "$out.part" "$out"
BACKEND
# Only its owner may run it, so the server runs it as the user it runs as
# (a backend anyone may run is handed to an unprivileged user).
chmod 700 "$dir/bin/backend/keep"
# A PDF printer of A4 (its default) and Letter paper with 5 mm margins that
# takes PDF as it is.
cat >"$dir/keep.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEP.PPD"
*Manufacturer: "Lumira"
*Product: "(Keep)"
*ModelName: "Lumira job keeper"
*ShortNickName: "Lumira job keeper"
*NickName: "Lumira job keeper"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "14.17 14.17 580.83 827.83"
*ImageableArea Letter/US Letter: "14.17 14.17 597.83 777.83"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
PPD
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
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
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
CONF
"$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
# A test that dies without stopping its server does not leave it running.
owner=$PPID
server=$(cat "$dir/cupsd.pid")
(
  tail --pid="$owner" -f /dev/null
  kill "$server" 2>/dev/null
) >/dev/null 2>&1 </dev/null &
export CUPS_SERVER="$dir/cups.sock"
queue_added() { [ -S "$dir/cups.sock" ] && "$lpadmin" -p Lumira_Test -E -v "keep:$dir/out" -P "$dir/keep.ppd" 2>/dev/null; }
queue_added_or_server_gone() { queue_added || gone "$server"; }
if ! holds queue_added_or_server_gone || gone "$server"; then
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
fi
# A raw queue beside it: no description of the printer, jobs go to the
# device as they came.
"$lpadmin" -p Lumira_Raw -E -v "keep:$dir/raw" 2>/dev/null || exit 1
mkdir -p "$dir/raw"
