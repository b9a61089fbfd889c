# Screenshots of the virtual X server for the scripts that drive windows
# there, and waits on the picture itself: each polls every 0.1 s up to a
# limit, so that a loaded machine can neither fail nor pass a test by luck
# of timing, as a fixed sleep before a screenshot can. The sourcing script
# defines fail TEXT.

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

# shot_settled SECONDS FILE: screenshots into FILE until two in a row show
# the same, so that whatever was under way has been painted; fails when
# the screen keeps changing for SECONDS.
shot_settled() {
  poll_limit=$(($1 * 10)); poll_file=$2
  shot "$poll_file"
  poll_i=0
  while :; do
    sleep 0.1
    shot "$poll_file.next"
    [ -z "$(changed "$poll_file" "$poll_file.next")" ] && break
    mv "$poll_file.next" "$poll_file"
    poll_i=$((poll_i + 1))
    [ $poll_i -lt $poll_limit ] || fail "the screen did not settle within $1 s"
  done
  rm -f "$poll_file.next"
}

# shot_changed SECONDS WHAT BEFORE FILE: screenshots into FILE until one
# differs from the screenshot BEFORE, then until the screen settles; fails
# with WHAT when nothing changes within SECONDS.
shot_changed() {
  poll_limit=$(($1 * 10)); poll_what=$2; poll_before=$3; poll_file=$4
  poll_i=0
  until shot "$poll_file" && [ -n "$(changed "$poll_before" "$poll_file")" ]; do
    poll_i=$((poll_i + 1))
    [ $poll_i -le $poll_limit ] || fail "$poll_what"
    sleep 0.1
  done
  shot_settled "$1" "$poll_file"
}
