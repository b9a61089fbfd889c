#!/bin/sh
# The clipboard shared with other programs on a virtual X server: three
# copied files are offered under the private target and as text/uri-list in
# their order, and a PNG that xclip puts there is pasted as "New image.jpg"
# of the same size; a picture too large for one answer travels in
# increments both ways and comes back pixel for pixel. Exits 77 (skipped) when the server or the tools are
# missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
for tool in xclip identify; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

mkdir -p "$work/home" "$work/files"
for name in a.jpg b.jpg "c d.jpg"; do convert -size 4x4 xc:red "$work/files/$name"; done
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$demo" "$work/files" "$work/files/a.jpg" "$work/files/b.jpg" "$work/files/c d.jpg" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the files were not copied" said "^COPIED 3$"
targets=$(xclip -selection clipboard -t TARGETS -o) || fail "no targets"
echo "$targets" | grep -qx "tesso QZFileInfo" || fail "the private target is missing: $targets"
echo "$targets" | grep -qx "text/uri-list" || fail "text/uri-list is missing: $targets"
uris=$(xclip -selection clipboard -t text/uri-list -o | tr -d '\r')
expected=$(printf 'file://%s/files/a.jpg\nfile://%s/files/b.jpg\nfile://%s/files/c%%20d.jpg' "$work" "$work" "$work")
[ "$uris" = "$expected" ] || fail "the URIs are \"$uris\""

# Noise does not compress: several megabytes, more than one X request holds.
convert -size 1600x1200 xc: +noise Random -depth 8 "PNG24:$work/picture.png"
xclip -selection clipboard -t image/png -i "$work/picture.png"
# xclip returns before its background copy owns the clipboard: the demo
# may only look once the picture is on offer.
offered() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; }
within offered || fail "xclip did not offer the picture"
touch "$work/files/png-ready"
wait_for "the picture was not pasted" said "^SAVED"
saved="$work/files/New image.jpg"
[ -f "$saved" ] || fail "no \"New image.jpg\""
size=$(identify -format '%w %h' "$saved") || fail "identify cannot read the saved picture"
[ "$size" = "1600 1200" ] || fail "the saved picture is $size"

wait_for "the picture was not offered again" said "^OFFERED"
xclip -selection clipboard -t TARGETS -o | grep -qx "image/bmp" || fail "image/bmp is not offered"
xclip -selection clipboard -t image/bmp -o >"$work/back.bmp" || fail "the picture could not be read back"
differing=$(compare -metric AE "$work/picture.png" "$work/back.bmp" null: 2>&1) || fail "the picture came back changed: $differing"
[ "$differing" = "0" ] || fail "$differing pixels came back changed"
touch "$work/files/done"
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "three files offered as URIs in order; a pasted 1600 x 1200 PNG saved as a JPEG of that size and served back unchanged"
exit 0
