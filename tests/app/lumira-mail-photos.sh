#!/bin/sh
# Photos by e-mail on a virtual X server: two 4000 x 3000 photos selected in
# the explorer, the expert mode on, the Export button, "Send photos via
# email" in the export chooser and OK, then OK on the e-mail profile's page;
# the desktop's mail program (a recording xdg-email first on PATH) must get
# both photos, made 800 x 600, as attachments, copies in the program's
# temporary folder that no other user may read (stat -c %a: 600 each, in a
# folder of 700), and nothing in the system's temporary folder open to
# others. SIGTERM then ends the program with 0. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb Xvfb timeout xdotool import convert identify -- "$@"

program_home photos bin tmp
export TMPDIR="$work/tmp"
convert -size 4000x3000 gradient:red-blue -quality 92 "$work/photos/p1.jpg"
convert -size 4000x3000 plasma:fractal -quality 92 "$work/photos/p2.jpg"
# One argument a line, written whole once the mail program has them all.
mail="$work/mail.log"
cat >"$work/bin/xdg-email" <<STUB
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$mail.tmp"
mv "$mail.tmp" "$mail"
STUB
chmod +x "$work/bin/xdg-email"
export PATH="$work/bin:$PATH"

main_layout
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

text_log
# The navigator says in the log when its topics come to rest.
export LUMIRA_DEBUG=1
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_until "the list to show the two photos" status_line_like "2 Files/Folders | *"
wait_idle
echo "the program is up at $(date +%T)"
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_idle
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
xdotool keydown ctrl mousemove "$bx" "$by" click 1 keyup ctrl
wait_idle
# The Expert button of the photo buttons' row: the chooser is the expert
# mode's. The expert mode's navigator keeps drawing its preview, so the
# program is not waited for to be idle after it.
expert_mode
echo "two photos selected, the expert mode on at $(date +%T)"

# The Export button of the main window's command bar opens the chooser.
open_export "the export chooser of the expert mode"
chooser=$export_window
# The chooser's controls keep their places in its template (300 x 236
# units) as the window is scaled: "Send photos via email" is centred at
# 219, 78.
xdotool mousemove $((X + WIDTH * 219 / 300)) $((Y + HEIGHT * 78 / 236)) click 1
xdotool key Return

# The e-mail profile's page of the picture export, a window of its own.
page_shown() {
  page=
  for w in $(others); do
    [ "$w" != "$chooser" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Export ] && page=$w
  done
  [ -n "$page" ]
}
holds page_shown || fail "OK in the chooser opened no e-mail profile page"
xdotool windowfocus --sync "$page" 2>/dev/null || true
wait_drawn "$page" "the e-mail profile page"
xdotool key Return

holds test -f "$mail" || fail "the mail program was not started"
echo "--- the mail program got:"
cat "$mail"
[ "$(grep -c '^--attach$' "$mail")" = 2 ] || fail "the mail program did not get two attachments"
for name in p1 p2; do
  attached=$(grep "/$name\.jpg\$" "$mail")
  [ -n "$attached" ] || fail "$name.jpg was not attached"
  [ "$attached" != "$work/photos/$name.jpg" ] || fail "$name.jpg was attached as it is, not made smaller"
  got=$(identify -format "%w %h" "$attached" 2>&1)
  [ "$got" = "800 600" ] || fail "the attached $name.jpg is \"$got\", not 800 x 600"
done
grep -qx -- "--subject" "$mail" || fail "the message has no subject"
# The program's temporary folder (Options > Paths) is the configuration's
# Lumira folder unless set.
for name in p1 p2; do
  attached=$(grep "/$name\.jpg\$" "$mail")
  case "$attached" in "$XDG_CONFIG_HOME/Lumira/"*) ;; *) fail "the copy of $name.jpg lies outside the program's temporary folder: $attached" ;; esac
  [ "$(stat -c %a "$attached")" = 600 ] || fail "the copy $attached has mode $(stat -c %a "$attached")"
  [ "$(stat -c %a "$(dirname "$attached")")" = 700 ] || fail "the copies' folder has mode $(stat -c %a "$(dirname "$attached")")"
done
open=$(find "$work/tmp" -mindepth 1 -perm /077 -printf '%m %p\n')
[ -z "$open" ] || fail "the temporary folder holds what others may open: $open"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "two photos sent by e-mail in the e-mail size"
exit 0
