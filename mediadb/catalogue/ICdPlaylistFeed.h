#pragma once
// What the audio-CD writer needs of the main controller and the play engine
// while it burns the play list: the main window registers its implementation
// when it starts. Until then no play list can be rendered.

#include <cstddef>
#include <cstdint>

namespace mediadb {

class ICdPlaylistFeed {
 public:
  virtual ~ICdPlaylistFeed() = default;
  // Whether the setup playlist of the burned list exists.
  virtual bool HasSetupPlaylist() = 0;
  // Moves both playback setups to the current play position.
  virtual void RelocateAllSetups() = 0;
  // Starts rendering the play list offline; non-zero when it started.
  virtual int StartPlaylistFeed(int simulate) = 0;
  virtual void StopPlaylistFeed() = 0;
  // Renders the play list into the block from its start; returns the number
  // of bytes at the end for which there was no audio.
  virtual size_t RenderPlaylistAudio(uint8_t* buffer, size_t length) = 0;
};

// The registered feed, or null. Registration is not thread-safe: it happens
// before any burn starts.
ICdPlaylistFeed* CdPlaylistFeed();
void RegisterCdPlaylistFeed(ICdPlaylistFeed* feed);

}  // namespace mediadb
