#include "engine/setup/CEffectSetupRecord.h"

#include <cstring>

#include "effects/core/CEffectMask.h"
#include "engine/setup/ILayerAudioBuffer.h"
#include "files/model/CFileInfo.h"

using namespace effectblock;

namespace {

// Layer flags of a layer that plays a video source or file.
constexpr int32_t kLiveSourceFlags = 0x108002;
constexpr int32_t kVideoFileFlags = 0x100802;

struct WordDefault {
  int word;
  int32_t value;
};

constexpr WordDefault kDefaults[] = {
    {1, -1},   {2, -1},      {4, -1},          {10, 1},  {14, 1000}, {32, 2},     {34, 65535},
    {35, 0x4000000},         {37, 0x4000000},  {38, -1}, {39, -1},   {40, -1},    {41, -1},
    {42, 5},   {43, 200},    {44, 200},        {45, 255}, {46, 0},   {47, 255},   {48, 0},
    {49, 255}, {50, 0},      {68, -1},         {160, 20}, {165, kCurrentVersion}, {232, 128},
    {281, 1},  {359, 1},     {360, 1},         {361, 1}, {362, 20},  {363, 2000},
};

// Bit words 0 and 1 of the eight slots' default masks.
constexpr uint32_t kSlotDefaults[8][2] = {{0x10000, 0},   {0, 0x1},       {0, 0x1000000}, {0x4, 0},
                                          {0, 0x400000}, {0, 0x20000}, {0, 0x2000000}, {0x2, 0}};

void PutWord(uint8_t* at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetWord(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace

CEffectSetupRecord::CEffectSetupRecord() {
  ResetEffects(CEffectMask(0));
  ResetAudio();
}

void CEffectSetupRecord::ResetEffects(const CEffectMask& catalogue) {
  const int32_t layer = block[kLayerNumber];
  block = CEffectBlock();
  block[kLayerNumber] = layer;
  for (const WordDefault& entry : kDefaults) block[entry.word] = entry.value;
  for (int slot = 0; slot < 8; ++slot) {
    block[15 + slot] = 0;
    block[23 + slot] = 1000;
    block[kSlotEnabled + slot] = 1;
    const CEffectMask wanted(kSlotDefaults[slot][0], kSlotDefaults[slot][1]);
    block.SetSlotMask(slot, wanted.Meets(catalogue) ? wanted : CEffectMask(0));
    block.SlotRecord(slot, 1) = 1000;
  }
  block.SetMask(kActiveMask, CEffectMask(0));
  block.SetMask(kSecondMask, CEffectMask(0));
}

void CEffectSetupRecord::ResetAudio() {
  std::memset(audio, 0, sizeof audio);
  audio[12 / 4] = 0x7FFF;
  audio[16 / 4] = 44100;
  audio[20 / 4] = 400;
  audio[36 / 4] = 10;
  audio[44 / 4] = 0x7FFF;
  audio[72 / 4] = 3;
  if (audioBuffer) audioBuffer->Reset();
}

int CEffectSetupRecord::SetUpFromMediaFile(const CFileInfo& file) {
  file.ExportPlayerRecord(fileRecord);
  SetLayerKind(kVideoLayerInUse);
  SetHeaderWord(0, 1);
  int32_t flags = 0;
  switch (file.GetType()) {
    case 23: case 16: case 17: case 20: case 21: case 37: flags = kLiveSourceFlags; break;
    case 6: flags = kVideoFileFlags; break;
    default: return 1;
  }
  block[kLayerFlags] = flags;
  block.SetMask(kActiveMask, CEffectMask(0));
  block.SetMask(kSecondMask, CEffectMask(0));
  return 1;
}

int32_t CEffectSetupRecord::GetLayerKind() const { return GetHeaderWord(kLayerKindOffset); }
void CEffectSetupRecord::SetLayerKind(int32_t kind) { SetHeaderWord(kLayerKindOffset, kind); }

void CEffectSetupRecord::SetHeaderWord(size_t offset, int32_t value) {
  if (offset + 4 <= kHeaderBytes) PutWord(header + offset, value);
}

int32_t CEffectSetupRecord::GetHeaderWord(size_t offset) const {
  return offset + 4 <= kHeaderBytes ? GetWord(header + offset) : 0;
}

bool CEffectSetupRecord::SetBlockPath(int firstWord, const char* path) {
  const size_t length = path ? std::strlen(path) : 0;
  if (length >= static_cast<size_t>(kPathBytes)) return false;
  char* field = block.Path(firstWord);
  std::memset(field, 0, kPathBytes);
  if (length) std::memcpy(field, path, length);
  return true;
}

uint32_t CEffectSetupRecord::SumLayerFlags(const CEffectSetupRecord* records, int count) {
  uint32_t sum = 0;
  for (int i = 0; records && i < count; ++i)
    if (records[i].block[kLayerState] == 1) sum |= static_cast<uint32_t>(records[i].block[kLayerFlagWord]);
  return sum;
}
