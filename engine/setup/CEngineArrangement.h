#pragma once
// The engine's stand-in arrangement: 24 video layers, read from and written
// to the layer chunks of a song file. It has no sequencer, so no song
// plays; the program registers its song setup in its place.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/setup/IVideoArrangement.h"

class CEffectMask;

class CEngineArrangement : public IVideoArrangement {
 public:
  explicit CEngineArrangement(const CEffectMask& catalogue);
  ~CEngineArrangement() override;

  CEffectSetupRecord* GetVideoSetup(int layer) override;
  int HasSongContent() const override { return 0; }

  void ClearSlots(int first, int last) override;
  int LoadSong(const char* path, int first, int last) override;
  int SaveSong(const char* path) override;
  // Appends the layers' chunks.
  void WriteLayers(std::vector<uint8_t>& out);
  // Reads a sequence of layer chunks into layers first to last; each
  // "SPLT" opens the next layer. 0 when a chunk is refused (what was read
  // stays), else 1.
  int ReadLayers(const uint8_t* data, size_t size, int first, int last);

 private:
  std::unique_ptr<CEffectSetupRecord[]> m_layers;
  std::unique_ptr<CEffectMask> m_catalogue;
};
