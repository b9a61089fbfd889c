#!/bin/sh
# The equaliser's first band boosts what it names, on a virtual X server
# with SDL's "disk" sound driver writing the output into a raw file: pink
# noise made by sox plays from the explorer by a double-click; the F key
# opens the equaliser with its first band's fader in the keys, and Home
# moves that fader to its top. The part of the output below 150 Hz (sox's
# "sinc -150") is then at least 9 dB louder than before. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool sox import convert -- "$@"

program_home music
sox -n -r 44100 -c 2 -b 16 "$work/music/noise.wav" synth 40 pinknoise vol 0.05 || fail "sox made no noise"
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw"

start_program -x "$work/music/noise.wav"
main=$window
output_bytes() { stat -c %s "$work/output.raw"; }
# low_rms FROM: the RMS amplitude of two seconds of the output from byte
# FROM, its channels mixed into one, below 150 Hz.
low_rms() {
  tail -c +$(($1 + 1)) "$work/output.raw" | head -c $((2 * rate * frame_bytes)) >"$work/part.raw"
  sox -t raw -r "$rate" -c "$channels" -e "$encoding" -b "$bits" --endian "$endian" "$work/part.raw" -n \
    remix - sinc -150 stat 2>&1 | awk -F: '/RMS +amplitude/ { gsub(/ /, "", $2); print $2; exit }'
}
# grown_by SECONDS: the output has grown by that much since $mark.
grown_by() { [ "$(output_bytes)" -ge $((mark + $1 * rate * frame_bytes)) ]; }

play_first_tile
mark=$(output_bytes)
wait_until "two seconds of the noise to be played" grown_by 3
before=$(low_rms $((mark + rate * frame_bytes)))

xdotool key f
wait_logged "main window: the equaliser opened" || fail "the F key did not open the equaliser"
wait_other "equaliser"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Home
# What the engine had rendered ahead before the move may still come out
# first: the second after it is left out.
mark=$(output_bytes)
wait_until "two more seconds of the noise to be played" grown_by 4
after=$(low_rms $((mark + 2 * rate * frame_bytes)))
gain=$(awk -v a="$after" -v b="$before" 'BEGIN { if (a <= 0 || b <= 0) print "none"; else printf "%.1f", 20 * log(a / b) / log(10) }')
[ "$gain" != none ] || fail "the output below 150 Hz is silent (before $before, after $after)"
awk -v g="$gain" 'BEGIN { exit !(g >= 9) }' || fail "the first band at its top raised the part below 150 Hz by $gain dB (RMS $before to $after)"

xdotool key Escape
end_by_sigterm
echo "the equaliser's first band at its top raised the noise below 150 Hz by $gain dB"
