#include "engine/setup/LayerChunks.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "effects/core/CEffectParamSet.h"
#include "engine/setup/CEffectBlockReader.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/ILayerAudioBuffer.h"
#include "platform/base/LittleEndian.h"
#include "platform/kernel/Kernel.h"

using namespace effectblock;

namespace layerchunks {

namespace {

bool IsId(const Chunk& chunk, const char* id) { return std::memcmp(chunk.id, id, 4) == 0; }

void FixUpFileRecord(uint8_t* record) {
  constexpr size_t kSize64 = 1320, kOldSize = 1268, kOther64 = 1312;
  uint64_t size64 = 0, other64 = 0;
  uint32_t oldSize = 0;
  le::Get(record, CEffectSetupRecord::kFileRecordBytes, kSize64, size64);
  le::Get(record, CEffectSetupRecord::kFileRecordBytes, kOldSize, oldSize);
  le::Get(record, CEffectSetupRecord::kFileRecordBytes, kOther64, other64);
  if (size64 != 0 || oldSize == 0) return;
  std::vector<uint8_t> bytes;
  le::Put<uint64_t>(bytes, oldSize);
  std::memcpy(record + kSize64, bytes.data(), 8);
  if (static_cast<int64_t>(other64) >= 0) std::memcpy(record + kOther64, bytes.data(), 8);
}

}  // namespace

void AppendChunk(std::vector<uint8_t>& out, const char* id, const uint8_t* data, size_t size) {
  out.insert(out.end(), id, id + 4);
  le::Put<uint32_t>(out, static_cast<uint32_t>(size));
  if (size) out.insert(out.end(), data, data + size);
  if (size & 1) out.push_back(0);
}

bool NextChunk(const uint8_t* data, size_t size, size_t& position, Chunk& chunk) {
  uint32_t length = 0;
  if (!data || position > size || size - position < 8) return false;
  if (!le::Get(data, size, position + 4, length)) return false;
  if (size - position - 8 < length) return false;
  std::memcpy(chunk.id, data + position, 4);
  chunk.id[4] = 0;
  chunk.data = data + position + 8;
  chunk.size = length;
  position += 8 + length + (length & 1);
  position = std::min(position, size);
  return true;
}

bool WriteParamSetChunk(const CEffectParamSet& set, int32_t splitNumber, std::vector<uint8_t>& out) {
  CEffectParamSetHeader header;
  if (!set.GetWriteDescriptor(&header)) return false;
  le::Put<int32_t>(out, header.headerSize);
  le::Put<int32_t>(out, header.version);
  le::Put<int32_t>(out, splitNumber);
  le::Put<int32_t>(out, header.count);
  le::Put<int32_t>(out, header.dataSize);
  set.WriteEntries(out);
  return true;
}

bool ReadParamSetChunk(const uint8_t* data, size_t size, CEffectParamSet& set, int32_t& splitNumber) {
  int32_t fields[5] = {};
  for (int i = 0; i < 5; ++i)
    if (!le::Get(data, size, static_cast<size_t>(i) * 4, fields[i])) return false;
  const int32_t headerSize = fields[0], version = fields[1], count = fields[3], dataSize = fields[4];
  splitNumber = fields[2];
  if (headerSize < static_cast<int32_t>(CEffectParamSetHeader::kSize) || static_cast<size_t>(headerSize) > size)
    return false;
  const size_t rest = size - static_cast<size_t>(headerSize);
  if (dataSize < 0 || static_cast<size_t>(dataSize) > rest) return false;
  return set.ReadFrom(headerSize, version, splitNumber, count, dataSize, data + headerSize);
}

void WriteLayerChunks(CEffectSetupRecord& record, int32_t splitNumber, std::vector<uint8_t>& out) {
  std::vector<uint8_t> bytes(record.header, record.header + CEffectSetupRecord::kHeaderBytes);
  bytes.insert(bytes.end(), record.fileRecord, record.fileRecord + 4);
  AppendChunk(out, "SPLT", bytes.data(), bytes.size());
  // Older readers know a slot's effects by the first word of its mask.
  for (int slot = 0; slot < 8; ++slot) record.block[kSlotMaskWord0 + slot] = static_cast<int32_t>(record.block.GetSlotMask(slot).Word(0));
  bytes.clear();
  WriteEffectBlock(record.block, bytes);
  AppendChunk(out, "AVII", bytes.data(), bytes.size());
  bytes.clear();
  if (record.block.GetParamSet() && WriteParamSetChunk(*record.block.GetParamSet(), splitNumber, bytes))
    AppendChunk(out, "AVIF", bytes.data(), bytes.size());
  bytes.clear();
  // The buffer's slot carries no memory into the file.
  le::Put<int32_t>(bytes, 0);
  for (size_t word = 1; word < CEffectSetupRecord::kAudioWords; ++word) le::Put<int32_t>(bytes, record.audio[word]);
  AppendChunk(out, "WAVI", bytes.data(), bytes.size());
  AppendChunk(out, "QZFI", record.fileRecord, CEffectSetupRecord::kFileRecordBytes);
}

bool ReadLayerChunk(const Chunk& chunk, CEffectSetupRecord& record, int32_t splitNumber) {
  if (IsId(chunk, "SPLT")) {
    const size_t taken = std::min(chunk.size, CEffectSetupRecord::kSplitBytes);
    const size_t header = std::min(taken, CEffectSetupRecord::kHeaderBytes);
    std::memcpy(record.header, chunk.data, header);
    if (taken > header) std::memcpy(record.fileRecord, chunk.data + header, taken - header);
    return true;
  }
  if (IsId(chunk, "AVII")) {
    if (!ReadEffectBlock(chunk.data, chunk.size, record.block)) return false;
    UpgradeEffectBlock(record.block, chunk.size);
    return true;
  }
  if (IsId(chunk, "AVIF")) {
    auto set = std::make_unique<CEffectParamSet>();
    int32_t named = 0;
    if (!ReadParamSetChunk(chunk.data, chunk.size, *set, named)) {
      record.block.SetParamSet(nullptr);
      return false;
    }
    if (named != splitNumber)
      OutputDebugString(
          "Internal error in Reading Video Effect Params\r\n SplitNum in Split doesn't correspond to EffectParams\r\n "
          "ignoring effect parameter\n");
    record.block.SetParamSet(std::move(set));
    return true;
  }
  if (IsId(chunk, "WAVI")) {
    uint8_t bytes[CEffectSetupRecord::kAudioBytes] = {};
    std::memcpy(bytes, chunk.data, std::min(chunk.size, sizeof bytes));
    // Word 0 held a buffer in memory: the layer keeps its own.
    for (size_t word = 1; word < CEffectSetupRecord::kAudioWords; ++word)
      if (word * 4 < chunk.size) le::Get(bytes, sizeof bytes, word * 4, record.audio[word]);
    if (record.audioBuffer) record.audioBuffer->Reset();
    return true;
  }
  if (IsId(chunk, "QZFI")) {
    std::memcpy(record.fileRecord, chunk.data, std::min(chunk.size, CEffectSetupRecord::kFileRecordBytes));
    FixUpFileRecord(record.fileRecord);
    return true;
  }
  return true;
}

}  // namespace layerchunks
