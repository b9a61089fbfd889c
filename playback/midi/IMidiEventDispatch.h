#pragma once
// The main controller's event dispatch: where the songs' sequencers hand
// every event of a block with its due time on the engine's clock, under
// the song's dispatch type (1000 + the song's index). The songs' own
// processing registers behind it; the controller implements it.

#include "platform/base/WinTypes.h"

class IMidiEventDispatch {
 public:
  static constexpr int kFirstSongType = 1000;
  static constexpr int kSongTypes = 2;

  virtual ~IMidiEventDispatch() = default;
  virtual void DispatchMidiEvent(int type, DWORD message, LONGLONG dueTime) = 0;
  // What a song makes of an event from outside the songs (live input, the
  // window's buttons) before it plays it: the event to play, 0 to drop it.
  virtual DWORD TranslateMidiInput(int type, DWORD message, LONGLONG now) {
    (void)type;
    (void)now;
    return message;
  }
  // A note of video slot `slot` (`on`: a note-on) that the main window
  // hands to the song showing the video.
  virtual void OnVideoNote(DWORD message, int slot, int song, BOOL on) {
    (void)message;
    (void)slot;
    (void)song;
    (void)on;
  }
};
