#pragma once
// Hears the changes of a playlist model (insertions, removals, loads, the
// rebuilt list). Both operations do nothing unless a listener overrides them.

class CSetupPlaylist;

class ISetupPlaylistListener {
 public:
  virtual ~ISetupPlaylistListener() = default;
  // Never called by the model; kept for listeners that share the interface.
  virtual void OnPlaylistReset() {}
  virtual void OnPlaylistChanged(CSetupPlaylist* playlist) { (void)playlist; }
};
