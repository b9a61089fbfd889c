/*
 * Reads and writes a pair of integers as a fixed 8-byte chunk body, at offsets 0 and 4.
 */
#include "playback/playlist/CSongtempoParameter.h"

#include "engine/setup/LayerChunks.h"
#include "playback/setup/SongSlot.h"

CSongtempoParameter::CSongtempoParameter(const CSongtempoParameter* other) {
  if (other) *this = *other;
}

void CSongtempoParameter::ReadChunk(const uint8_t* body, size_t size) {
  // No partial reading here: a 4-byte body resets both numbers instead of filling the first.
  if (!body || size != kBodyBytes) {
    *this = CSongtempoParameter();
    return;
  }
  Value1 = songslot::GetInt(body, 0);
  Value2 = songslot::GetInt(body, 4);
}

int CSongtempoParameter::WriteChunk(std::vector<uint8_t>& out) const {
  uint8_t bytes[kBodyBytes] = {};
  songslot::SetInt(bytes, 0, Value1);
  songslot::SetInt(bytes, 4, Value2);
  layerchunks::AppendChunk(out, "STPO", bytes, sizeof bytes);
  return 1;
}
