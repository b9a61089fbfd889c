#!/bin/sh
# Online > "Upload...", "Order prints..." and "Photo book..." on a virtual
# X server with the online services on: each opens the online album
# dialog, each on a page of its own (the dialogs differ where the page
# lies), and Escape in the page closes the dialog. The screenshot shows the
# dialog opened for "Order prints...". Exits 77 (skipped) when the tools
# are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert openssl python3 crudini -- "$@"

program_home server
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
start_wlb_service
# The dialogs appear at once instead of fading in, so that a settled
# screenshot shows them whole.
crudini --set "$config/UserData/lumira.ini" RVTessoDialog AllowAnimation 0

start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# open_tabs DOWNS FILE [OTHER]: the DOWNS-th entry of the Online menu
# (before a sign-in: "Sign in...", "Manage online albums", "Upload...",
# "Order prints...", "Photo book...") opens the dialog; its settled picture
# goes to FILE, which must come to differ from the picture OTHER of another
# entry's dialog; Escape closes it.
open_tabs() {
  open_online_menu
  shot "$work/menu.png"
  keys=""
  n=0
  while [ $n -lt "$1" ]; do keys="$keys Down"; n=$((n + 1)); done
  choose_in_online_menu $keys Return
  wait_named "Online Album" "the menu's entry $1"
  tabs=$named
  xdotool windowfocus --sync "$tabs" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$tabs" | sed 's/^/T/')"
  # The window is mapped before it is drawn (black, or what lay there):
  # wait until most of its place differs from the screen with the menu and
  # shows the page's texts and buttons, then until it settles.
  i=0
  while :; do
    shot "$2"
    convert "$2" -crop "${TWIDTH}x${THEIGHT}+${TX}+${TY}" +repage "$2.page.png"
    colours=$(convert "$2.page.png" -format '%k' info:)
    box=$(changed "$work/menu.png" "$2")
    # Until it is drawn the place may still show the dialog opened before.
    other=yes
    [ -n "${3:-}" ] && [ -z "$(changed "$3" "$2.page.png")" ] && other=""
    if [ -n "$box" ] && [ "$colours" -ge 30 ] && [ -n "$other" ]; then
      width=${box%% *}
      rest=${box#* }
      height=${rest%% *}
      [ "$width" -ge $((TWIDTH / 2)) ] && [ "$height" -ge $((THEIGHT / 2)) ] && break
    fi
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the dialog opened by the menu's entry $1 was not drawn as a page of its own"
    sleep 0.2
  done
  shot_settled "$2"
  convert "$2" -crop "${TWIDTH}x${THEIGHT}+${TX}+${TY}" +repage "$2"
  xdotool key Escape
  i=0
  while xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$tabs"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "Escape did not close the dialog opened by the menu's entry $1"
    sleep 0.1
  done
}

open_tabs 3 "$work/upload.png"
open_tabs 4 "$work/prints.png" "$work/upload.png"
[ -n "$shot" ] && cp "$work/prints.png" "$shot"
open_tabs 5 "$work/book.png" "$work/prints.png"

kill -TERM "$pid"
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after SIGTERM"
echo "Online > Upload..., Order prints..., Photo book...: the online album dialog on three pages"
exit 0
