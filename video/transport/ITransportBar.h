#pragma once
// The playback console that shows a song setup's transport buttons, time
// displays and position. The main window finds the one that is on screen
// (`CKestruneDlg::FindTransportBar`) and feeds it whenever a setup's play
// state, time or title changes; the video output provides the bars.
//
// Every update names the song setup (0 or 1) it is meant for: a bar serves
// only the setup the main window currently shows and ignores the others,
// so callers need not check which one that is.

#include "platform/base/WinTypes.h"

class ITransportBar {
 public:
  virtual ~ITransportBar();
  // The position fader runs from 0 to the song's length / 100.
  virtual void SetPositionRange(int song) = 0;
  // The fader follows the setup's own position between its markers.
  virtual void UpdatePosition(int song, BOOL redraw) = 0;
  virtual void SetPlayChecked(int song, int state) = 0;
  virtual void SetPauseChecked(int song, int state) = 0;
  // Unchecks Play and enables or disables it.
  virtual void SetPlayEnabled(int song, BOOL enabled) = 0;
  // Play and Pause follow the deck's play state.
  virtual void UpdatePlayState(int song) = 0;
  // The elapsed time; left alone while the user drags the position unless
  // `force`.
  virtual void SetTimeText(int song, const char* text, BOOL force) = 0;
  virtual void SetLengthText(int song, const char* text) = 0;
  virtual void SetBitrateText(int song, const char* text) = 0;
  // The song's title; the same text again changes nothing.
  virtual void SetSongInfoText(int song, const char* text) = 0;
  // The text of a string resource in the title's place.
  virtual void ShowLoadingMessage(int song, UINT stringId) = 0;
  virtual void SetEqualizerChecked(BOOL state) = 0;
  // The repeat and random buttons show the album's play modes.
  virtual void SetPlayModesChecked(BOOL repeat, BOOL random) = 0;
};
