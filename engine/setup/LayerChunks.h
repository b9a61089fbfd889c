#pragma once
// A layer's chunks in a song file: "SPLT", "AVII", "AVIF" (when the layer
// has a parameter set), "WAVI" and "QZFI", each a RIFF chunk (four-character
// id, 32-bit little-endian size, data, padded to an even size).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CEffectParamSet;
class CEffectSetupRecord;

namespace layerchunks {

struct Chunk {
  char id[5] = {};
  const uint8_t* data = nullptr;
  size_t size = 0;
};

void AppendChunk(std::vector<uint8_t>& out, const char* id, const uint8_t* data, size_t size);
// The chunk at `position`, which then moves past it; false at the end or
// when the chunk's size runs past the data.
bool NextChunk(const uint8_t* data, size_t size, size_t& position, Chunk& chunk);

// `splitNumber` is the layer's number in its arrangement.
void WriteLayerChunks(CEffectSetupRecord& record, int32_t splitNumber, std::vector<uint8_t>& out);

// The "AVIF" payload of a parameter set (header and entries).
bool WriteParamSetChunk(const CEffectParamSet& set, int32_t splitNumber, std::vector<uint8_t>& out);
// Reads an "AVIF" payload into `set`; false when it is refused. `splitNumber`
// is set to the number the chunk names.
bool ReadParamSetChunk(const uint8_t* data, size_t size, CEffectParamSet& set, int32_t& splitNumber);

// Reads one chunk of a layer into `record`; false when the chunk is refused
// (the song reader then stops). Chunks of other ids are skipped (true).
bool ReadLayerChunk(const Chunk& chunk, CEffectSetupRecord& record, int32_t splitNumber);

}  // namespace layerchunks
