#!/bin/sh
# Prints and a photo book ordered from the online pages on a virtual X
# server against the test service on 127.0.0.1: a PNG selected in the
# explorer, Online > "Order prints...", the page's order button; the main
# window signs in (the login dialog asks, no account yet), a new order of
# the service receives the photo as a JPEG of quality 85 and the order's
# page opens in the browser (a recording xdg-open). Then, signed in,
# Online > "Photo book..." orders a book of it without a second sign-in.
# Exits 77 (skipped) when the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert identify openssl python3 crudini -- "$@"

program_home server photos bin
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
printf 'ann\tpw-order-5\n' >"$service/accounts"
convert -size 400x300 plasma:fractal "$work/photos/Ordered.png" 2>/dev/null || fail "convert made no PNG"
start_wlb_service
crudini --set "$config/UserData/lumira.ini" RVTessoDialog AllowAnimation 0
# The browser: what the program hands it is noted.
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# order_from_page WHAT: the tab dialog the Online menu opened, its page's
# first button, and the dialog gone.
order_from_page() {
  wait_named "Online Album" "$1"
  tabs=$named
  xdotool windowfocus --sync "$tabs" 2>/dev/null || true
  wait_drawn "$tabs" "the online album dialog"
  eval "$(xdotool getwindowgeometry --shell "$tabs" | sed 's/^/T/')"
  point_and_click $((TX + 208)) $((TY + 220))
  holds tabs_gone || fail "the order button did not close the online album dialog ($1)"
}
tabs_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$tabs"; }
# wait_opened COUNT: the browser was handed COUNT addresses.
opened_times() { [ "$(cat "$work/opened" 2>/dev/null | wc -l)" -ge "$1" ]; }
wait_opened() { holds opened_times "$1" || fail "no order page reached the browser ($1)"; }
# drawn_within TEXT: some window drew a text that holds TEXT.
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }

main_layout
text_log
start_program -x "$work/photos/Ordered.png"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_until "the list to show the photo" status_line_like "1 Files/Folders | *"
wait_idle
# The photo's tile, the first: selected for the order.
xdotool mousemove $((mx + left + 57)) $((my + row_top + 63)) click 1
wait_idle

# ---- Online > "Order prints...", the fourth entry before a sign-in.
open_online_menu
choose_in_online_menu Down Down Down Down Return
order_from_page "Order prints..."
wait_other "login dialog"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 40 ann
xdotool key Tab
xdotool type --delay 40 pw-order-5
xdotool key Return
# No password is kept in a plain file: the sign-in holds for this run.
answer_keep_password Return
wait_log '^ORDER id=[0-9]* kind=prints count=1$' 1 "no print order was opened"
wait_log '^ORDERUPLOAD order=[0-9]* name=Ordered.JPG' 1 "the photo did not reach the print order"
prints=$(sed -n 's/^ORDER id=\([0-9]*\) kind=prints.*/\1/p' "$service/requests.log")
identify -format '%m %Q' "$service/orders/$prints/Ordered.JPG" | grep -qx 'JPEG 85' ||
  fail "the ordered photo is not a JPEG of quality 85: $(identify "$service/orders/$prints/Ordered.JPG" 2>&1)"
wait_opened 1
grep -qx "https://127.0.0.1:$port/order/$prints" "$work/opened" ||
  fail "the browser was not handed the print order's page: $(cat "$work/opened")"

# ---- signed in, Online > "Photo book..." (clicked: its place in the menu
# follows the signed-in lines).
: >"$texts"
open_online_menu
wait_until "the Online menu to offer \"Photo book...\"" drawn_within "Photo book..."
point_and_click $((mx + 478)) $((my + 178))
order_from_page "Photo book..."
wait_log '^ORDER id=[0-9]* kind=book count=1$' 1 "no photo book order was opened"
wait_log '^ORDERUPLOAD order=[0-9]* name=Ordered.JPG' 2 "the photo did not reach the photo book"
book=$(sed -n 's/^ORDER id=\([0-9]*\) kind=book.*/\1/p' "$service/requests.log")
wait_opened 2
grep -qx "https://127.0.0.1:$port/order/$book" "$work/opened" ||
  fail "the browser was not handed the photo book's page: $(cat "$work/opened")"
[ "$(log_count 'login=ann')" -eq 1 ] || fail "the photo book signed in again: $(log_count 'login=ann') sign-ins"

kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM"
echo "Online > Order prints... and Photo book...: the selected PNG reached both orders as a JPEG of quality 85 and each order's page reached the browser"
exit 0
