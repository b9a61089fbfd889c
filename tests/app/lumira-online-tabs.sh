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
# page_drawn FILE [OTHER]: the dialog's place, shot into FILE, differs over
# most of it from the screen with the menu, shows the page's texts and
# buttons and no longer the picture OTHER of the dialog opened before.
page_drawn() {
  shot "$1"
  convert "$1" -crop "${TWIDTH}x${THEIGHT}+${TX}+${TY}" +repage "$1.page.png"
  colours=$(convert "$1.page.png" -format '%k' info:)
  box=$(changed "$work/menu.png" "$1")
  [ -n "$2" ] && [ -z "$(changed "$2" "$1.page.png")" ] && return 1
  [ -n "$box" ] && [ "$colours" -ge 30 ] || return 1
  width=${box%% *}
  rest=${box#* }
  height=${rest%% *}
  [ "$width" -ge $((TWIDTH / 2)) ] && [ "$height" -ge $((THEIGHT / 2)) ]
}
tabs_closed() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$tabs"; }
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
  holds page_drawn "$2" "${3:-}" ||
    fail "the dialog opened by the menu's entry $1 was not drawn as a page of its own"
  shot_settled "$2"
  convert "$2" -crop "${TWIDTH}x${THEIGHT}+${TX}+${TY}" +repage "$2"
  xdotool key Escape
  holds tabs_closed || fail "Escape did not close the dialog opened by the menu's entry $1"
}

open_tabs 3 "$work/upload.png"
open_tabs 4 "$work/prints.png" "$work/upload.png"
[ -n "$shot" ] && cp "$work/prints.png" "$shot"
open_tabs 5 "$work/book.png" "$work/prints.png"

kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM"
echo "Online > Upload..., Order prints..., Photo book...: the online album dialog on three pages"
exit 0
