#pragma once
// The engine's own arrangement: 24 video layers, read from and written to
// the layer chunks of a song file. It has no sequencer, so no song plays.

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

  // Empties layers first to last (each gets its defaults).
  void ClearLayers(int first, int last);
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
