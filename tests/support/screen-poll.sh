# Screenshots of the virtual X server for the scripts that drive windows
# there, and waits on the picture itself, through the waits of
# screen-wait.sh, so that a loaded machine can neither fail nor pass a test
# by luck of timing, as a fixed sleep before a screenshot can. The sourcing
# script defines fail TEXT.

. "${lumira_support:-$(dirname "$0")/../support}/screen-wait.sh"

# shot FILE: the whole screen.
shot() { import -window root "$1" 2>/dev/null; }

# changed A B: the box that differs between two screenshots, "w h x y";
# empty when none.
changed() {
  set -- $(convert "$1" "$2" -compose difference -composite -threshold 0 -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "$#" -eq 4 ] && [ "$1" -gt 0 ] && [ "$1" != 1 -o "$2" != 1 ] && echo "$1 $2 ${3#+} ${4#+}"
}

# pixel FILE X Y: the colour of one pixel of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }

# shot_settled FILE: screenshots into FILE until two in a row 0.1 s apart
# show the same. Only for a screen that is known to be changing (after
# shot_changed): a program that is busy elsewhere shows two equal
# screenshots too, so this is no sign that something has been painted.
same_as_last() {
  shot "$ss_file.next"
  [ -z "$(changed "$ss_file" "$ss_file.next")" ] && return 0
  mv "$ss_file.next" "$ss_file"
  return 1
}
shot_settled() {
  if old_bound_dropped "$1"; then shift; fi
  ss_file=$1
  shot "$ss_file"
  sleep 0.1
  wait_until "the screen to settle" same_as_last
  rm -f "$ss_file.next"
}

# shot_changed WHAT BEFORE FILE: screenshots into FILE until one differs
# from the screenshot BEFORE, then until the screen settles; fails with
# WHAT when nothing changes within the bound.
differs_from() { shot "$2" && [ -n "$(changed "$1" "$2")" ]; }
shot_changed() {
  if old_bound_dropped "$1"; then shift; fi
  holds differs_from "$2" "$3" || fail "$1 (nothing changed on the screen within $screen_wait s)"
  shot_settled "$3"
}
