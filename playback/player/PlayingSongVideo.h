#pragma once
// The video layers of the songs the playlist player plays, as the rendering
// engine connects its own setup with them or takes its frames back.

#include <vector>

class CEffectSetupRecord;
class IVideoArrangement;

namespace playingsongs {

// Copies the two layers into video slots 16 and 17 of every song the
// player plays; false when none plays.
bool ConnectVideoSetup(const std::vector<CEffectSetupRecord>& layers);
// The songs that play let go of their video layers.
void ReleaseVideo();
// The current deck's song and the other deck's (null without a player);
// false, and nothing found, while the controller's setups are busy.
bool GetSongs(IVideoArrangement** current, IVideoArrangement** other);

}  // namespace playingsongs
