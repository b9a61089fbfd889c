#pragma once
// What the engine asks of an arrangement (a song's setup): its 24 video
// layers and whether a song plays. The engine's own arrangement implements
// it here; the play engine's songs implement it once they exist.

class CEffectSetupRecord;

class IVideoArrangement {
 public:
  static constexpr int kLayers = 24;
  virtual ~IVideoArrangement() = default;
  // Layer i (0-23), or null outside that range.
  virtual CEffectSetupRecord* GetVideoSetup(int layer) = 0;
  // The sequencer's state (0 stopped, 1 playing, 3 paused, ...).
  virtual int HasSongContent() const = 0;
  // The song position in samples at 44,100 Hz.
  virtual long long GetSongPosition() const { return 0; }
};
