#pragma once
// The figures of the setups' time displays, the position fader and the
// crossfade menu, apart from the windows that show them.

#include <string>

#include "playback/service/IPlaybackServices.h"
#include "platform/base/WinTypes.h"

namespace setuptime {

using TDeckTimes = IControllerPlaylistPlayer::TDeckTimes;

// What the time display shows: the song's length (0) or its remaining time
// (1); any other value shows nothing.
enum : int { kShowLength = 0, kShowRemaining = 1 };

// "%.2d : %.2d", minutes and seconds.
std::string FormatMinutesSeconds(UINT64 seconds);
// The display's seconds: by the flag from the song's times (null: none);
// a sample position other than 0 gives its own seconds whatever the flag.
UINT64 DisplaySeconds(int flag, const TDeckTimes* times, WPARAM samplePosition);

// The position fader's move: code 4 is the release, any other a drag.
struct TFaderStep {
  enum Kind { kNothing, kSeek, kShowLeft } kind = kNothing;
  // kSeek: where to, 0..1 of the song.
  float fraction = 0;
  // kShowLeft: the time left from the dragged place.
  std::string text;
};
// A song that cannot be sought, or none, ignores the fader.
TFaderStep StepPositionFader(int code, long position, long range, const TDeckTimes* times);

// The crossfade menu: its times in ms and their items.
struct TCrossfadeItem {
  UINT id;
  int milliseconds;
  const char* text;
};
extern const TCrossfadeItem kCrossfadeItems[8];
// The item of `milliseconds`, 0 when the menu has none.
UINT CrossfadeItemOf(int milliseconds);

}  // namespace setuptime
