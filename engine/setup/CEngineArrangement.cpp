#include "engine/setup/CEngineArrangement.h"

#include "effects/core/CEffectMask.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/LayerChunks.h"
#include "engine/setup/SongEnvelope.h"

CEngineArrangement::CEngineArrangement(const CEffectMask& catalogue)
    : m_layers(std::make_unique<CEffectSetupRecord[]>(kLayers)), m_catalogue(std::make_unique<CEffectMask>(catalogue)) {
  ClearSlots(0, kLayers - 1);
}

CEngineArrangement::~CEngineArrangement() = default;

CEffectSetupRecord* CEngineArrangement::GetVideoSetup(int layer) {
  return layer >= 0 && layer < kLayers ? &m_layers[layer] : nullptr;
}

void CEngineArrangement::ClearSlots(int first, int last) {
  for (int layer = first < 0 ? 0 : first; layer <= last && layer < kLayers; ++layer) {
    m_layers[layer].block[effectblock::kLayerNumber] = layer;
    m_layers[layer].ResetEffects(*m_catalogue);
    m_layers[layer].ResetAudio();
  }
}

void CEngineArrangement::WriteLayers(std::vector<uint8_t>& out) {
  for (int layer = 0; layer < kLayers; ++layer) layerchunks::WriteLayerChunks(m_layers[layer], layer, out);
}

int CEngineArrangement::ReadLayers(const uint8_t* data, size_t size, int first, int last) {
  size_t position = 0;
  int layer = -1;
  layerchunks::Chunk chunk;
  while (layerchunks::NextChunk(data, size, position, chunk)) {
    if (std::string(chunk.id) == "SPLT") ++layer;
    // Chunks before the first layer, and of layers outside the range, are
    // skipped.
    if (layer < first || layer > last || layer >= kLayers) continue;
    if (!layerchunks::ReadLayerChunk(chunk, m_layers[layer], layer)) return 0;
  }
  return 1;
}

int CEngineArrangement::LoadSong(const char* path, int first, int last) {
  ClearSlots(first, last);
  std::vector<uint8_t> data;
  const uint8_t* list = nullptr;
  size_t listSize = 0;
  if (!songenvelope::ReadSongFile(path, data) || !songenvelope::FindSongList(data.data(), data.size(), list, listSize))
    return 0;
  if (ReadLayers(list, listSize, first, last)) return 1;
  ClearSlots(first, last);
  return 0;
}

int CEngineArrangement::SaveSong(const char* path) {
  std::vector<uint8_t> list;
  WriteLayers(list);
  return songenvelope::WriteSongFile(path, songenvelope::Wrap(list)) ? 1 : 0;
}
