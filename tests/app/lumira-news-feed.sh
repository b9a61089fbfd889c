#!/bin/sh
# The news button on a virtual X server against the test service on
# 127.0.0.1: with the online services on, the program fetches the
# service's news at start; the button opens the news center, whose rows
# show the titles as the service wrote them ("a<b & c", not markup) and
# bold while unread. The first row, selected for a few seconds with the
# news center open, becomes read: its title turns plain, and the mark is in
# the user settings ("NewsFeedControl"), so that after a restart the title
# is still plain. The screenshot shows the news center of the first run.
# Exits 77 (skipped) when the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert openssl python3 crudini -- "$@"

program_home server
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
cat >"$service/news.xml" <<'XML'
<news>
<entry id="11" category="1" kind="1" start="1000" end="start+36500" title="a&lt;b &amp; c" teaser="&lt;script&gt;"
       description="Prints for less" link="https://127.0.0.1/offer"/>
<entry id="12" category="2" kind="2" start="900" end="start+36500" title="Take the tour" teaser="Tour"
       description="See what is new" link="CMD_OPEN_TORVAN"/>
<entry id="13" category="3" kind="1" start="800" end="start+36500" title="Tip of the day" teaser="Tip"
       description="Sort by date" link="https://127.0.0.1/tip"/>
</news>
XML
start_wlb_service
settings="$config/UserData/lumira.ini"

news_requests() { grep -c '^GET /wlb/news ' "$service/requests.log" 2>/dev/null || true; }
# The bright pixels of the first row's title in the news center ($center).
title_ink() {
  eval "$(xdotool getwindowgeometry --shell "$center" | sed 's/^/C/')"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "180x20+$((CX + 50))+$((CY + 58))" +repage -colorspace gray -threshold 75% \
    -format '%[fx:mean*w*h]' info:
}
# open_news: starts the program, waits for its fetch of the news (the
# $1-th) and opens the news center from the button in the caption row.
open_news() {
  start_program
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$main")"
  holds asked_news "$1" || fail "the program did not ask for the news (log: $(tr '\n' ';' <"$service/requests.log"))"
  wait_idle
  click_until_menu $((X + 678)) $((Y + 10)) "the news button"
  # The center, not the tooltip of a row that may show beside it first
  # (titled with the row's title).
  center_shown() {
    tallest_other
    [ -n "$tallest" ] && eval "$(xdotool getwindowgeometry --shell "$tallest" | sed 's/^/T/')" && [ "$THEIGHT" -ge 200 ]
  }
  wait_until "the news center to show" center_shown
  center=$tallest
  # The rows are drawn once the popup has faded in.
  drawn_ink=
  wait_until "the first row's title to be drawn" title_drawn
}
asked_news() { [ "$(news_requests)" -ge "$1" ]; }
# The title is drawn once two samples running find the same ink, and it is
# there (the popup fades in); that sample is kept in $drawn_ink: the row is
# read, and its title thinner, a few seconds later, which a loaded machine
# may reach before a further sample.
drawn_ink=
title_drawn() {
  last_ink=$drawn_ink
  drawn_ink=$(title_ink | cut -d. -f1)
  [ "$drawn_ink" -ge 40 ] && [ "$drawn_ink" = "$last_ink" ]
}
stop_program() {
  kill -TERM "$pid"
  finish_program SIGTERM
}

# ---- first run: three unread rows, the first selected.
open_news 1
unread=$drawn_ink
[ -n "$shot" ] && cp "$work/screen.png" "$shot"

# ---- the selected row becomes read: the settings hold its mark.
first_marked() {
  marks=$(for k in 0 1 2; do crudini --get "$settings" NewsFeedControl "Item_$k" 2>/dev/null; done | tr '\n' ' ')
  echo "$marks" | grep -q '11,1 '
}
marks=""
holds first_marked
[ "$(crudini --get "$settings" NewsFeedControl ItemCount 2>/dev/null)" = 3 ] ||
  fail "the settings hold no three marks: $(crudini --get "$settings" NewsFeedControl 2>&1 | tr '\n' ' ')"
echo "$marks" | grep -q '11,1 ' || fail "the first item was not marked read: $marks"
echo "$marks" | grep -q '12,0 ' || fail "the second item is not unread: $marks"
# The row is drawn anew after the mark.
title_thin() { read=$(title_ink | cut -d. -f1) && [ "$read" -lt $((unread * 9 / 10)) ]; }
holds title_thin || fail "the read title is still bold ($read against $unread bright pixels)"
stop_program
# The test service runs under the test's home too, so it ends with the
# program's background programs; it starts again on a new port.
stop_background_programs
rm -f "$service/port"
start_wlb_service

# ---- second run: the mark came back; the title stays plain.
open_news 2
again=$(title_ink | cut -d. -f1)
[ "$again" -ge 20 ] || fail "the first row's title is not drawn after the restart ($again bright pixels)"
[ "$again" -lt $((unread * 9 / 10)) ] || fail "after the restart the read title is bold again ($again against $unread)"
stop_program
echo "News feed: literal titles, bold while unread, read marks kept across a restart ($unread, $read, $again)"
exit 0
