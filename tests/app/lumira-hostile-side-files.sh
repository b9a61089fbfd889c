#!/bin/sh
# Hostile side files under the sanitized program, on a virtual X server:
# python3-skimage photos, each of its own shape, beside a side file whose
# values no slider sets (±2^31 gammas, colours, levels and sharpening, NaN
# and infinite crop, turn and zoom, inverted crop and red-eye rectangles,
# a comment whose text values are out of range). The explorer makes their
# thumbnails, the first photo is opened and "Next" (the photo tab's
# button) shows each of the others, named by the status line, whole, at
# its own shape where it shows one. After SIGTERM
# the error output holds no sanitizer report, no crash report was left,
# and the next start comes without the Crash Guard.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"
[ -f "$skimage_data/coffee.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }

program_home photos
# One line a photo: its name, its skimage photo, whether its shape is
# checked ("-": its edits leave no edge the preview's margin can be told
# from, one colour or sharpened to the last row) and its side file (\n between lines). Each photo is 1000
# wide and 40 pixels higher than the one before, so that the one shown
# tells itself by its shape; all are wider than the preview, which shows
# them between black rows.
cases='H1 coffee shape [SelectiveBrightness]\nGammaOnMidtones=2147483647\nGammaOnShadows=-2147483648\nGammaOnLights=2147483647
H2 chelsea - [BrightnessTrafos]\nGamma=2147483647\nContrast=-2147483648\nBrightness=2147483647
H3 astronaut shape [Color]\nTemperatureAdjust=-2147483648\n[HSVCorrection]\nSaturation=2147483647\nHue=-2147483648\nBrightness=2147483647\n[ColorCorrection]\nAngle=2147483647\nStrength=-2147483648
H4 coffee shape [Detail]\nLeft=0.9\nRight=0.1\nTop=0.8\nBottom=0.2
H5 chelsea shape [Detail]\nLeft=nan\nRight=inf\nTop=-nan\nBottom=nan\nRotation=nan\nZoomFactor=-inf\nFixedAspectRatio=nan
H6 astronaut shape [AutoLevel]\nUseAutoLevel=1\nUseAutoKontrast=1\nalRMin=-2147483648\nalRMax=2147483647\nalGMin=2147483647\nalGMax=-2147483648\nalBMin=300\nalBMax=-300
H7 coffee - [Blur_Sharp]\nbDoBlurSharp=1\nParameter=2147483647
H8 chelsea shape [Description]\nComment=hostile\nFontsize=2147483647\nPosX=nan\nPosY=inf\nUseShadow=1\nShadowOffsetHOR=2147483647\nShadowOffsetVERT=-2147483648\nbUseCommentBG=1\nBGAlpha=2147483647\n[RedEyeProcessing]\nRE_Rect0=600,400,10,10\nRE_Rect1=-2147483648,-2147483648,2147483647,2147483647'
height=160 flat=
while read -r name photo look side; do
  height=$((height + 40))
  convert "$skimage_data/$photo.png" -resize "1000x$height!" -quality 92 "$work/photos/$name.jpg" || fail "no photo $name"
  printf '%b\n' "$side" >"$work/photos/$name.jpx"
  [ "$look" = - ] && flat="$flat $name"
done <<EOF
$cases
EOF
count=$(printf "%s\n" "$cases" | wc -l)

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
start_program -x "$work/photos/H1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 4 '$2 >= 60 && $3 >= 20'
open_tile $(tiles | sed -n 1p)
set -- $(tab_control IDC_PHOTOFX_MOVE_NEXT)
next_x=$((X + $1)) next_y=$((Y + $2))
# shown_as N: the shown picture has photo N's shape (its height over its
# width within 2 %), whole: no crop of the side file cut it.
shown_as() { shown_meets "$work/h.png" "\$1 > 270 && (\$2 / \$1) / ((160 + 40 * $1) / 1000) > 0.96 && (\$2 / \$1) / ((160 + 40 * $1) / 1000) < 1.04"; }
n=1
while :; do
  wait_until "the status line to name H$n" status_line_like "*| H$n.jpg"
  case " $flat " in
    *" H$n "*) ;;
    *) holds shown_as $n || fail "the preview did not show H$n whole (${geometry:-no preview})" ;;
  esac
  [ $n -lt "$count" ] || break
  n=$((n + 1))
  point_and_click $next_x $next_y
  xdotool mousemove 5 5
done
end_by_sigterm
reports=$(grep -E "runtime error|Sanitizer" "$work/err")
[ -z "$reports" ] || fail "the sanitizers reported: $reports"
start_again_without_crash_guard
echo "$count photos with hostile side files: thumbnails made, each shown whole, no report, no Crash Guard"
