#!/bin/sh
# The play engine in the lumira program on a virtual X server with SDL's
# dummy sound driver: start-up lists the output devices, creates the engine
# from section "DSound" with the graphic equaliser in its master chain and
# hands its output and tempo to the visualisers,
# starts the audio pump, and registers the reader of songs (WAV, MP3, Ogg
# Vorbis) while it shows a folder with a 3 s MP3 and a 3 s Ogg Vorbis file;
# the main controller makes the playlist player with its decks and loader;
# SIGTERM ends the program, the pump joined, the player and the engine deleted, with
# exit 0 within 15 s. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool ffmpeg -- "$@"

program_home music
for song in song.mp3:libmp3lame song.ogg:libvorbis; do
  ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=3 -c:a "${song#*:}" "$work/music/${song%%:*}" ||
    fail "ffmpeg made no ${song%%:*}"
done
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=dummy

start_program -x "$work/music/song.mp3"
wait_logged "play engine: " || fail "the output devices were not listed"
wait_logged "audio: the normalising reader opens audio sources" || fail "no reader of songs was registered"
wait_logged "start-up: the play engine was created" || fail "the play engine was not created"
wait_logged "start-up: the audio pump started" || fail "the audio pump did not start"
wait_logged 'playlist player: two decks, the loader "SetupLoad" runs' || fail "the controller made no playlist player"
grep -qF "play engine: the visualisers hear its output and the playing song's tempo" "$work/err" ||
  fail "the visualisers were not given the engine's output"
grep -qF "play engine: the master chain holds the graphic equaliser" "$work/err" ||
  fail "the play engine's master chain has no equaliser"
grep -qF "the play engine is not part of this build" "$work/err" && fail "start-up still skips the play engine"
grep -qF "the audio pump is not part of this build" "$work/err" && fail "start-up still skips the audio pump"

end_by_sigterm
grep -qF "start-up: the audio pump stopped" "$work/err" || fail "the audio pump was not stopped"
grep -qF "playlist player: the decks and the loader are gone" "$work/err" || fail "the playlist player was not ended"
echo "engine created, pump started, SIGTERM ended the program with 0"
