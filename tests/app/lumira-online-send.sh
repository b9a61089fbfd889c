#!/bin/sh
# The online album dialog's "Send" page hands its work to the main window
# on a virtual X server against the test service on 127.0.0.1: a PNG
# selected in the explorer, Online > "Upload...", the page's send button;
# the main window signs in (the login dialog asks, no account yet), offers
# the account's albums as "folder -> album", and the chosen album receives
# the photo as a JPEG of quality 85. Then, signed in, the Services menu's
# album service sends all of the explorer's photos into the album chosen
# again. Exits 77 (skipped) when the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert identify openssl python3 crudini -- "$@"

program_home server photos
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
printf 'ann\tpw-send-4\n' >"$service/accounts"
cat >"$service/content.json" <<'JSON'
{"folders": [
  {"id": 2, "name": "Holidays", "albums": [{"id": 21, "name": "Rome", "types": [1], "media": []}]}],
 "total": 1073741824, "used": 0, "alltypes": 1, "next": 500}
JSON
convert -size 400x300 plasma:fractal "$work/photos/Sent.png" 2>/dev/null || fail "convert made no PNG"
start_wlb_service
crudini --set "$config/UserData/lumira.ini" RVTessoDialog AllowAnimation 0

main_layout
start_program -x "$work/photos/Sent.png"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_idle
# The photo's tile, the first: selected for the send.
xdotool mousemove $((mx + left + 57)) $((my + row_top + 63)) click 1
wait_idle

# ---- Online > "Upload...", the third entry before a sign-in, and the
# page's send button.
open_online_menu
choose_in_online_menu Down Down Down Return
wait_named "Online Album" "Upload..."
tabs=$named
xdotool windowfocus --sync "$tabs" 2>/dev/null || true
wait_drawn "$tabs" "the online album dialog"
eval "$(xdotool getwindowgeometry --shell "$tabs" | sed 's/^/T/')"
point_and_click $((TX + 208)) $((TY + 220))
tabs_closed() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$tabs"; }
holds tabs_closed || fail "the send button did not close the online album dialog"

# ---- the main window signs in and offers the albums.
wait_other "login dialog"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 40 ann
xdotool key Tab
xdotool type --delay 40 pw-send-4
xdotool key Return
# No password is kept in a plain file: the sign-in holds for this run.
answer_keep_password Return
wait_named "Select album" "the send"
xdotool windowfocus --sync "$named" 2>/dev/null || true
wait_drawn "$named" "the album choice of the send"
xdotool key --delay 200 Down Return
wait_log '^UPLOAD album=21 name=Sent.JPG type=1' 1 "no upload reached the chosen album"
identify -format '%m %Q' "$service/uploads/Sent.JPG" | grep -qx 'JPEG 85' ||
  fail "the upload is not a JPEG of quality 85: $(identify "$service/uploads/Sent.JPG" 2>&1)"

# ---- Services: signed in, the album service's sub-menu (second, after
# "Overview") sends all of the explorer's photos; the chosen album
# receives the photo again, without a second sign-in.
open_menu 525 Services
choose_in_online_menu Down Down Return Down Down Return
wait_named "Select album" "Services > Online Album > Send all..."
xdotool windowfocus --sync "$named" 2>/dev/null || true
wait_drawn "$named" "the album choice of Send all..."
xdotool key --delay 200 Down Return
wait_log '^UPLOAD album=21 name=Sent.JPG type=1' 2 "Send all... of the Services menu reached no album"
[ "$(log_count 'login=ann')" -eq 1 ] || fail "Send all... signed in again: $(log_count 'login=ann') sign-ins"

kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM"
echo "Online > Upload..., Send: the selected PNG reached the chosen album as a JPEG of quality 85; Services > Online Album > Send all... sent it again"
exit 0
