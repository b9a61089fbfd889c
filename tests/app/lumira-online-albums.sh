#!/bin/sh
# Online > "Manage online albums" on a virtual X server against the test
# service on 127.0.0.1: the online album dialog opens on its "Manage" page,
# the manager signs in (the login dialog asks, no
# account yet), its tree shows the account's folders and albums in the
# service's order, choosing an album lists its media and their previews
# arrive (each fetched once, also when the album is chosen again), and
# "Add media..." with a PNG makes the service record one upload of a JPEG;
# a new folder is made and renamed through the tree, by the id the service
# gave it.
# The screenshot shows the manager with the album's previews. Exits 77
# (skipped) when the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify openssl python3 crudini -- "$@"

program_home server
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
printf 'ann\tpw-albums-9\n' >"$service/accounts"
cat >"$service/content.json" <<'JSON'
{"folders": [
  {"id": 2, "name": "Holidays", "albums": [
     {"id": 21, "name": "Rome", "types": [1], "media": [
        {"id": 211, "name": "Forum.jpg", "type": 1, "size": 2000, "width": 80, "height": 60},
        {"id": 212, "name": "Colosseum.jpg", "type": 1, "size": 3000, "width": 80, "height": 60}]},
     {"id": 22, "name": "Songs", "types": [3], "media": [{"id": 221, "name": "Tune.mp3", "type": 2}]}]},
  {"id": 1, "name": "Family", "albums": [{"id": 11, "name": "Anna", "types": [1, 3, 2], "media": []}]}],
 "total": 1073741824, "used": 52428800, "alltypes": 1, "next": 500}
JSON
mkdir -p "$service/files"
convert -size 80x60 xc:'#ff0000' "jpg:$service/files/211.preview" 2>/dev/null
convert -size 80x60 xc:'#0000ff' "jpg:$service/files/212.preview" 2>/dev/null
convert -size 64x48 gradient:yellow-green "$work/Upload me.png" 2>/dev/null || fail "convert made no PNG"
start_wlb_service

text_log
start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle


# ---- Online > "Manage online albums", the second entry before a sign-in.
open_online_menu
choose_in_online_menu Down Down Return
wait_other "login dialog"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 40 ann
xdotool key Tab
xdotool type --delay 40 pw-albums-9
xdotool key Return
# No password is kept in a plain file: the sign-in holds for this run.
answer_keep_password Return

# ---- the manager fills its tree from the service.
# The manager is the "Manage" page of the online album dialog.
wait_named "Online Album" "Manage online albums"
manager=$named
wait_log '^POST /wlb/albums folder=1$' 1 "the manager did not ask for the second folder's albums"
order=$(grep -E '^POST /wlb/(folders|albums)' "$service/requests.log" | tr '\n' ';')
[ "$order" = "POST /wlb/folders;POST /wlb/albums folder=2;POST /wlb/albums folder=1;" ] ||
  fail "the tree was not filled in the service's order: $order"

# ---- choose "Rome", the first album: the tree has the focus; its first
# entry, then one down.
xdotool windowfocus --sync "$manager" 2>/dev/null || true
wait_until "the manager's tree to show the album Rome" text_drawn Rome
xdotool key --delay 200 Down Down
wait_log '^POST /wlb/media album=21$' 1 "choosing the album listed no media"
wait_log '^POST /wlb/download album=21 kind=1 media=212$' 1 "the second preview was not fetched"
wait_log '^POST /wlb/download album=21 kind=1 media=211$' 1 "the first preview was not fetched"
cache="$XDG_CACHE_HOME/lumira/online/ann/Holidays/Rome"
holds test -f "$cache/Th0000000200000015000000D4.JPG" || true
ls "$cache" | grep -qx 'Th0000000200000015000000D3.JPG' || fail "no preview in the cache: $(ls -R "$XDG_CACHE_HOME/lumira" 2>&1)"
ls "$cache" | grep -qx 'Th0000000200000015000000D4.JPG' || fail "no second preview in the cache: $(ls "$cache")"
# The red and blue previews are painted in the list.
pixels() {
  convert "$work/screen.png" -fuzz 12% -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:mean*w*h]' info:
}
red= blue=
previews_painted() {
  import -window root "$work/screen.png"
  red=$(pixels '#ff0000')
  blue=$(pixels '#0000ff')
  [ "${red%.*}" -gt 1000 ] && [ "${blue%.*}" -gt 1000 ]
}
previews_gone() {
  import -window root "$work/screen.png"
  [ "$(pixels '#ff0000' | cut -d. -f1)" -le 1000 ] && [ "$(pixels '#0000ff' | cut -d. -f1)" -le 1000 ]
}
holds previews_painted || fail "the red and blue previews are not shown ($red red, $blue blue pixels)"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"

# ---- another album and back: the previews come from the cache.
xdotool key Down
wait_log '^POST /wlb/media album=22$' 1 "the next album was not listed"
wait_until "the songs' album to take the previews' place" previews_gone
xdotool key Up
wait_log '^POST /wlb/media album=21$' 2 "choosing the album again listed no media"
# A preview fetched again would be asked for before it is painted.
holds previews_painted || fail "the previews did not come back ($red red, $blue blue pixels)"
[ "$(log_count '^POST /wlb/download album=21 kind=1 media=211$')" -eq 1 ] ||
  fail "the preview was fetched again: $(grep download "$service/requests.log" | tr '\n' ';')"

# ---- "Add media...", reached from the tree through the focus order (the
# four folder and album buttons come first).
xdotool key --delay 200 Tab Tab Tab Tab Tab space
wait_other "file dialog"
chooser_shown() {
  chooser=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Online Album" ] || chooser=$w
  done
  [ -n "$chooser" ]
}
wait_until "Add media... to open its file dialog" chooser_shown
wait_drawn "$chooser" "the file dialog of Add media..."
xdotool windowfocus --sync "${chooser:-$other}" 2>/dev/null || true
xdotool type --delay 30 "$work/Upload me.png"
xdotool key Return
wait_log '^UPLOAD album=21 name=Upload me.JPG type=1' 1 "no upload reached the service"
identify -format '%m %Q' "$service/uploads/Upload me.JPG" | grep -qx 'JPEG 85' ||
  fail "the upload is not a JPEG of quality 85: $(identify "$service/uploads/Upload me.JPG" 2>&1)"
wait_log '^POST /wlb/media album=21$' 3 "the album was not listed again after the upload"

# ---- "Add new folder..." (a click on "Rome" gives the tree the focus;
# the button follows it): two names asked, one request, and the tree holds
# the new folder: End in the tree reaches it and "Rename..." renames it by
# the id the service gave.
focus_tree() {
  eval "$(xdotool getwindowgeometry --shell "$manager" | sed 's/^/M/')"
  point_and_click $((MX + 77)) $((MY + 104))
}
focus_tree
xdotool key --delay 200 Tab space
wait_named Enter "Add new folder..."
first=$named
xdotool windowfocus --sync "$first" 2>/dev/null || true
xdotool type --delay 40 Trips
xdotool key Return
# Both questions are titled "Enter": the second is looked for once the
# first has gone.
first_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$first"; }
holds first_gone || fail "the question for the folder's name stayed on screen"
wait_named Enter "the folder's name"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool type --delay 40 "All trips"
xdotool key Return
wait_log '^POST /wlb/folder/new description=All trips name=Trips$' 1 "no folder was made"
focus_tree
xdotool key --delay 200 End Tab Tab Tab space
wait_named Rename "Rename..."
xdotool key ctrl+a
xdotool type --delay 40 Journeys
xdotool key Return
wait_log '^POST /wlb/rename id=502 kind=folder name=Journeys$' 1 "the new folder was not renamed by its id"
grep -q '"Journeys"' "$service/content.json" || fail "the service does not hold the renamed folder"

kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM"
echo "Online > Manage online albums: tree in the service's order, previews fetched once, a PNG uploaded as JPEG 85, a folder made and renamed"
exit 0
