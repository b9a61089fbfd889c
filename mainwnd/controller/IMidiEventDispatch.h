#pragma once
// The main controller's event dispatch: where the songs' sequencers hand
// every event of a block with its due time on the engine's clock, under
// the song's dispatch type (1000 + the song's index). The songs' own
// processing registers behind it; the sequencers stand above this folder.

#include "platform/base/WinTypes.h"

class IMidiEventDispatch {
 public:
  static constexpr int kFirstSongType = 1000;
  static constexpr int kSongTypes = 2;

  virtual ~IMidiEventDispatch() = default;
  virtual void DispatchMidiEvent(int type, DWORD message, LONGLONG dueTime) = 0;
};
