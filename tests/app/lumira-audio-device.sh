#!/bin/sh
# The sound card of File > Options > Audio, on SDL's dummy driver (which
# lists one card besides the primary driver), over four starts of the
# program:
# 1. nothing stored: the page shows "Primary Sound Driver" and Details the
#    play engine on it; the dummy's card is chosen and OK pressed; the
#    settings hold it under "DS-Treiber GUID" ("Data", "DS-Treiber Name");
# 2. the page shows the card chosen, and Details the engine playing on it;
# 3. a stored card that is gone: the engine plays on the primary driver and
#    the page shows that;
# 4. the card stored only under the keys of earlier versions ("DSound",
#    "DeviceGuid0"): the page shows it chosen, the engine plays on it;
# 5. "+" twice on the audio buffer, OK and the end of the run: the settings
#    hold three times the smallest buffer under "DSound", "DSBufferSize".
# Every control is found by what the program draws (LUMIRA_TEXT_LOG), and
# the page is worked by keys.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
export SDL_AUDIODRIVER=dummy
card="System audio output device"
log="$work/texts.log"
# The text log of program-window.sh's helpers.
texts=$log
export LUMIRA_TEXT_LOG="$log"

# last_drawn WINDOW: the text drawn last in WINDOW (the log's first field:
# the dialog's title, "#" and the control's id).
last_drawn() { awk -F'\t' -v w="$1" '$1 == w { text = $2 } END { print text }' "$log" 2>/dev/null; }
shows() { [ "$(last_drawn "$1")" = "$2" ]; }
wait_shows() { wait_until "$3 to show \"$2\"" shows "$1" "$2"; }

# colour_since LINES WINDOW: the colour of the text drawn last in WINDOW
# after the log's first LINES lines; a list with the keyboard focus draws
# its entry white.
colour_since() { tail -n +$(($1 + 1)) "$log" | awk -F'\t' -v w="$2" '$1 == w { colour = $7 } END { print colour }'; }
list_focused() { [ "$(colour_since 0 "Options#1002")" = "#FFFFFF" ]; }
list_left() { [ "$(colour_since "$1" "Options#1002")" = "#E6E9EF" ]; }
# audio_page: File > Options, then its Audio tab.
audio_page() {
  : >"$log"
  open_options
  options_tab Audio
  wait_until "the Audio page to draw its sound card" shows "Options#4136" Details
}

# focus_list: from the tab row, which the click on the tab leaves with the
# keyboard focus, the eighth Tab reaches the sound card's list; the page is
# worked by keys.
focus_list() {
  xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab
  wait_until "Tab to reach the sound card's list" list_focused
}

# details_show NAME: from the list, Details (the next control) opens the
# card's properties naming the play engine's device; Return closes them.
details_show() {
  lines=$(wc -l <"$log")
  xdotool key Tab
  wait_until "Tab to move on from the list" list_left "$lines"
  xdotool key space
  wait_named "DirectSound hardware" "Details"
  details=$named
  wait_shows "DirectSound hardware#1041" "$1" "the card's properties"
  xdotool key Return
  wait_until "the card's properties to close" window_gone "$details"
}
window_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }

close_options() {
  xdotool key Escape
  wait_no_other "options"
}

# ---- 1. nothing stored.
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
audio_page
focus_list
wait_shows "Options#1002" "Primary Sound Driver" "the sound card's list"
details_show "primary sound-driver"
close_options
# The dummy's card is the list's next entry; Return is OK.
audio_page
focus_list
xdotool key Down
wait_shows "Options#1002" "$card" "the sound card's list after the choice"
xdotool key Return
wait_no_other "options, after OK,"
end_by_sigterm
stored_name=$(crudini --get "$settings" "DS-Treiber GUID" "DS-Treiber Name" 2>/dev/null) ||
  fail "no card stored under \"DS-Treiber GUID\": $(cat "$settings")"
[ "$stored_name" = "$card" ] || fail "the stored card is \"$stored_name\""
data=$(crudini --get "$settings" "DS-Treiber GUID" Data) || fail "no \"Data\" of the chosen card"
case "$data" in *[!0]*) ;; *) fail "the chosen card was stored as the primary driver (Data $data)" ;; esac
echo "chosen: $stored_name, stored as $data"

# ---- 2. the card chosen is there in the next run.
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
audio_page
focus_list
wait_shows "Options#1002" "$card" "the sound card's list of the next run"
details_show "$card"
close_options
end_by_sigterm

# ---- 3. a stored card that is gone: its identifier changed in one byte.
first=$(printf '%s' "$data" | cut -c1-2)
other=$([ "$first" = "00" ] && echo 11 || echo 00)
crudini --set "$settings" "DS-Treiber GUID" Data "$other$(printf '%s' "$data" | cut -c3-)"
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
audio_page
focus_list
wait_shows "Options#1002" "Primary Sound Driver" "the sound card's list with the stored card gone"
details_show "primary sound-driver"
close_options
end_by_sigterm

# ---- 4. only the keys of earlier versions.
crudini --del "$settings" "DS-Treiber GUID"
crudini --set "$settings" DSound DeviceGuid0 "$data"
crudini --set "$settings" DSound DeviceName0 "$card"
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
audio_page
focus_list
wait_shows "Options#1002" "$card" "the sound card's list from the earlier keys"
details_show "$card"
close_options
end_by_sigterm

# ---- 5. the audio buffer: "+" twice, OK, the end of the run: the settings
# hold the new size. From the tab row, Tab walks the page's controls in
# their order (the buffer's field, "-", "+", ...); a space on each is
# harmless until the buffer's field shows more (the stored size is the
# smallest, so "-" leaves it).
buffer_shown() { last_drawn "Options#1818" | tr -cd '0-9'; }
buffer_above() { [ "$(buffer_shown)" -gt "$1" ] 2>/dev/null; }
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
audio_page
wait_until "the Audio page to draw its buffer" buffer_above 0
before=$(buffer_shown)
# The second Tab from the tab row brings the focus to "+", which draws
# itself anew then.
text_mark
xdotool key --delay 100 Tab Tab
wait_until "the second Tab to reach \"+\"" drawn_in_since "Options#1819" "+"
xdotool key space
wait_until "\"+\" to raise the audio buffer from $before ms" buffer_above "$before"
once=$(buffer_shown)
xdotool key space
wait_until "the second \"+\" to raise the buffer" buffer_above "$once"
echo "the audio buffer: $before ms, then $once ms, then $(buffer_shown) ms"
# Tab on to the sound card's list, where Return is OK: from the tab row
# eight Tabs reach it, six from "+".
lines=$(wc -l <"$log")
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab
list_focused_since() { [ "$(colour_since "$lines" "Options#1002")" = "#FFFFFF" ]; }
wait_until "the sixth Tab from \"+\" to reach the sound card's list" list_focused_since
xdotool key Return
wait_no_other "options, after OK,"
end_by_sigterm
stored=$(crudini --get "$settings" DSound DSBufferSize 2>/dev/null) || fail "no DSound DSBufferSize stored"
[ "$stored" = $((352800 * 3)) ] || fail "DSound DSBufferSize is $stored after \"+\" twice from 352800"
echo "stored: DSBufferSize $stored"
echo "Options > Audio offers the primary driver and the dummy's card, keeps the choice over runs, falls back from a card that is gone, reads the earlier keys and stores a larger audio buffer"
exit 0
