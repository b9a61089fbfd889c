#pragma once
// The video layers of the songs the playlist player plays, as the rendering
// engine connects its own setup with them or takes its frames back.

class IVideoArrangement;

namespace playingsongs {

// The songs that play let go of their video layers.
void ReleaseVideo();
// The current deck's song and the other deck's (null without a player);
// false, and nothing found, while the controller's setups are busy.
bool GetSongs(IVideoArrangement** current, IVideoArrangement** other);

}  // namespace playingsongs
