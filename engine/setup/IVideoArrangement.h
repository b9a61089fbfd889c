#pragma once
// What the engine asks of an arrangement (a song's setup): its 24 video
// layers, whether a song plays, and for its own arrangement the song file
// it loads and saves. The engine's stand-in implements it here; the play
// engine's song setup implements it above and is registered as the
// engine's own song (EngineServices).

#include <string>

#include "effects/core/CEffectBlock.h"
#include "engine/setup/CEffectSetupRecord.h"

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
  // Empties layers first to last (each gets its defaults).
  virtual void ClearSlots(int first, int last) = 0;
  // Reads a song file (path in drive form) into layers first to last; 1 /
  // 0. A failed load leaves the layers emptied.
  virtual int LoadSong(const char* path, int first, int last) = 0;
  // Writes the song file, replacing an old one only when written whole; 1 / 0.
  virtual int SaveSong(const char* path) = 0;
  // Opens the video that layer's file record names, as the layer's clip;
  // 0 when the arrangement plays no videos or the file shows none.
  virtual int OpenVideoLayer(int layer) {
    (void)layer;
    return 0;
  }
  // Whether the layer is a video layer that is in use.
  virtual bool IsVideoLayerInUse(int layer) {
    const CEffectSetupRecord* own = GetVideoSetup(layer);
    return own && own->GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse;
  }
  // The name of the song it holds, empty for none.
  virtual std::string GetSongName() const { return {}; }
  // While a song file is read into it.
  virtual bool IsLoading() const { return false; }
  // The layer becomes a copy of `from`, with sources of its own (the
  // copied source numbers belong to another arrangement).
  virtual int CopyLayer(int layer, const CEffectSetupRecord& from) {
    CEffectSetupRecord* own = GetVideoSetup(layer);
    if (!own) return 0;
    *own = from;
    own->block[effectblock::kSourceHandle] = 0;
    OpenVideoLayer(layer);
    return 1;
  }
};
