#!/bin/sh
# A song of the explorer plays through the playlist player, on a virtual X
# server with SDL's "disk" sound driver writing the output into a raw file:
# a folder holds a 3 s 440 Hz MP3 made by ffmpeg; a double-click on its row
# plays it, so the raw file read by sox with the format the program logged
# when it opened the device holds a sound above silence at about 440 Hz
# (5 %); the shortcut of Stop (the space bar) ends the sound; the
# equaliser's key opens its window and Escape closes it; SIGTERM ends the program
# with 0. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool ffmpeg sox import convert -- "$@"

song_home

start_program -x "$work/music/song.mp3"
main=$window
# stats FROM SECONDS: sox's figures of SECONDS (tenths) of the output from byte FROM,
# its channels mixed into one (sox counts the zero crossings of a stereo
# stream over both channels interleaved, which is no frequency).
stats() {
  tail -c +$(($1 + 1)) "$work/output.raw" | head -c $(($2 * rate / 10 * frame_bytes)) >"$work/part.raw"
  sox -t raw -r "$rate" -c "$channels" -e "$encoding" -b "$bits" --endian "$endian" "$work/part.raw" -n remix - stat 2>&1
}
figure() { echo "$2" | awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2; exit }'; }
output_bytes() { stat -c %s "$work/output.raw"; }
output_reached() { [ "$(output_bytes)" -ge "$1" ]; }

play_first_tile
start=$(output_bytes)
wait_until "half a second of the song in the output" output_reached $((start + 5 * rate / 10 * frame_bytes))
figures=$(stats "$start" 5)
rms=$(figure "RMS     amplitude" "$figures")
frequency=$(figure "Rough   frequency" "$figures")
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the output after the double-click is silent (RMS $rms)"
awk -v f="$frequency" 'BEGIN { exit !(f > 418 && f < 462) }' || fail "the output is not 440 Hz (rough frequency $frequency)"

# Stopped about a second into the song: without the stop the song would
# still sound from 1.2 s to 2.2 s of the output after it. The sound
# rendered ahead before the stop may still reach the device in between.
xdotool key space
wait_logged "main window: the setups stopped" || fail "the space bar did not stop the song"
stopped=$(output_bytes)
later=$((stopped + 22 * rate / 10 * frame_bytes))
holds output_reached "$later" || fail "the output stopped growing after Stop"
after=$(figure "RMS     amplitude" "$(stats $((stopped + 12 * rate / 10 * frame_bytes)) 10)")
awk -v r="$after" 'BEGIN { exit !(r < 0.001) }' || fail "the sound went on after Stop (RMS $after)"

# The equaliser's key ("FX/MasterEQ", the F key) opens its window; Escape
# closes it.
xdotool key f
wait_logged "main window: the equaliser opened" || fail "the F key did not open the equaliser"
wait_other "equaliser"
equaliser=$other
xdotool key Escape
wait_logged "main window: the equaliser closed" || fail "Escape did not close the equaliser"
# The equaliser's window goes; a tooltip of the row under the pointer may
# show and stay, as it does for any pointer at rest.
equaliser_gone() { ! others | grep -qx "$equaliser"; }
holds equaliser_gone || fail "the equaliser stayed on screen"

end_by_sigterm
echo "the double-click played the song (RMS $rms, about $frequency Hz), the space bar stopped it (RMS $after), the F key opened the equaliser and Escape closed it, SIGTERM ended with 0"
