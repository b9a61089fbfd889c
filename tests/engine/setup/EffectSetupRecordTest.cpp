/*
 * Checks how a layer's effect block survives storage: a block is built field by field, read,
 * upgraded to version 15 and compared. ReadEffectBlock() accepts or refuses the bytes, and
 * UpgradeEffectBlock() then works on the result with the stored size. One level up,
 * CEngineArrangement writes its layers as a run of chunks that a second arrangement reads back,
 * and the round trip test walks the same bytes with NextChunk(). Its last step hands the parameter
 * set to a Python reader and is skipped where python3 is absent.
 */
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "effects/core/CEffectParamSet.h"
#include "engine/setup/CEffectBlockReader.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "engine/setup/LayerChunks.h"
#include "platform/base/LittleEndian.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace effectblock;

// An effect block in its stored form, written field by field: words 0-69,
// ten masks of `maskWords` words each, words 160-164, the version, then
// `tail` bytes of the later fields (a counting pattern).
std::vector<uint8_t> StoredBlock(int32_t version, int32_t maskWords, size_t total) {
  std::vector<uint8_t> out;
  // Each word holds its own index, so a test can tell from a value which stored word it came from;
  // the layer flags hold 0x800 instead.
  for (int word = 0; word < 70; ++word) le::Put<int32_t>(out, word == kLayerFlags ? 0x800 : word);
  for (int mask = 0; mask < 10; ++mask) {
    // A mask is stored as a count followed by that many words, all with the bit of the mask's own
    // number. With eight words the ten masks take 10 × 9 = 90 words, so the next group really
    // starts at word 160; with one word they take 20 and everything after them moves forward. A
    // negative count writes no mask words.
    le::Put<int32_t>(out, maskWords);
    for (int i = 0; i < maskWords; ++i) le::Put<uint32_t>(out, 1u << mask);
  }
  for (int word = 160; word < 165; ++word) le::Put<int32_t>(out, word);
  le::Put<int32_t>(out, version);
  while (out.size() < total) out.push_back(static_cast<uint8_t>(out.size()));
  // Cuts a block that is already longer than total: with eight-word masks the version is word 165,
  // so a total of 660 bytes ends just before it.
  out.resize(total);
  return out;
}

TEST(EffectSetupRecord, ReaderTakesOldVersionsAndRefusesBadBlocks) {
  struct Row {
    const char* what;
    int32_t version;
    int32_t maskWords;
    size_t size;
    int result;
  } rows[] = {
      {"version 3 ending in the first path", 3, 8, 700, 1},
      {"version 14 ending before the rectangle", 14, 8, 1484, 1},
      {"version 15 ending before the rectangle", 15, 8, 1484, 0},
      {"a full block of version 15", 15, 8, 1504, 1},
      {"a mask of nine words", 15, 9, 1504, 0},
      {"a negative mask count", 15, -1, 1504, 0},
      {"a version beyond the current one", 16, 8, 1504, 0},
      {"a block that ends before its version", 15, 8, 660, 0},
      {"short masks of the oldest form", 0, 1, 400, 1},
  };
  for (const Row& row : rows) {
    CEffectSetupRecord record;
    record.block[kLevel] = 90;
    const CEffectBlock before = record.block;
    const std::vector<uint8_t> data = StoredBlock(row.version, row.maskWords, row.size);
    EXPECT_EQ(ReadEffectBlock(data.data(), data.size(), record.block), row.result) << row.what;
    if (!row.result) {
      EXPECT_EQ(record.block[kVersion], before[kVersion]) << row.what << ": a refused block changes nothing";
      EXPECT_EQ(record.block[kLayerFlags], before[kLayerFlags]) << row.what;
    }
  }
}

TEST(EffectSetupRecord, UpgradesOfAVersionThreeBlock) {
  CEffectSetupRecord record;
  // 700 bytes are 175 words, so the stored data ends before word 232 and the 90 set here must
  // survive both the read and the upgrade.
  record.block[kLevel] = 90;
  const std::vector<uint8_t> data = StoredBlock(3, 8, 700);
  ASSERT_EQ(ReadEffectBlock(data.data(), data.size(), record.block), 1);
  UpgradeEffectBlock(record.block, data.size());
  EXPECT_EQ(record.block[kLevel], 90) << "word 232 keeps its value";
  EXPECT_EQ(record.block[kLevel2], 255 - 90);
  EXPECT_EQ(record.block[kVersion], 15);
  EXPECT_EQ(record.block.GetSlotMask(2).Word(2), 1u << 2);
}

TEST(EffectSetupRecord, OldestFormTakesMasksFromTheSlotWords) {
  CEffectSetupRecord record;
  std::vector<uint8_t> data = StoredBlock(0, 1, 400);
  ASSERT_EQ(ReadEffectBlock(data.data(), data.size(), record.block), 1);
  UpgradeEffectBlock(record.block, data.size());
  // Each stored word equals its index, so the value proves that slot 3 took the word at
  // kSlotMaskWord0 + 3.
  EXPECT_EQ(record.block.GetSlotMask(3).Word(0), static_cast<uint32_t>(kSlotMaskWord0 + 3));
  EXPECT_EQ(record.block.GetMask(kActiveMask).Word(1), 36u) << "words 35 and 36 become the active mask";
  EXPECT_EQ(record.block[kVersion], 15);
  EXPECT_EQ(record.block[kLevel], 128) << "blocks below version 3 get level 128";
}

TEST(EffectSetupRecord, LayerChunksRoundTripWithoutMemoryInTheFile) {
  CEngineArrangement arrangement{CEffectMask(0)};
  CEffectSetupRecord* layer = arrangement.GetVideoSetup(5);
  ASSERT_TRUE(layer);
  layer->SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
  ASSERT_TRUE(layer->SetBlockPath(kPicturePath, "C:\\Pictures\\Holiday"));
  EXPECT_FALSE(layer->SetBlockPath(kStreamPath, std::string(260, 'x').c_str())) << "a longer path is refused";
  layer->block[kSourceHandle] = 1234;
  auto set = std::make_unique<CEffectParamSet>();
  for (int id = 0; id < 2; ++id) {
    CEffectParamValue value;
    value.mask = CEffectMask(0x40 << id, 0, 0, 0, 0, 0, 0, 0x1);
    value.id = id;
    value.type = id ? kParamInt64 : kParamFloat;
    value.value[0] = 0x3F800000u + id;
    value.value[1] = static_cast<uint32_t>(id) * 7;
    set->AddOrReplace(&value);
  }
  layer->block.SetParamSet(std::move(set));

  std::vector<uint8_t> song;
  arrangement.WriteLayers(song);
  CEngineArrangement read{CEffectMask(0)};
  ASSERT_EQ(read.ReadLayers(song.data(), song.size(), 0, 23), 1);
  CEffectSetupRecord* back = read.GetVideoSetup(5);
  EXPECT_STREQ(back->block.Path(kPicturePath), "C:\\Pictures\\Holiday");
  EXPECT_EQ(back->GetLayerKind(), CEffectSetupRecord::kVideoLayerInUse);
  EXPECT_EQ(back->block[kSourceHandle], 0) << "runtime words are cleared after a load";
  ASSERT_TRUE(back->block.GetParamSet());
  std::vector<uint8_t> written, again;
  // Both sets are written with the same number, 5, so a difference in the bytes comes from the
  // sets themselves.
  ASSERT_TRUE(layerchunks::WriteParamSetChunk(*layer->block.GetParamSet(), 5, written));
  ASSERT_TRUE(layerchunks::WriteParamSetChunk(*back->block.GetParamSet(), 5, again));
  EXPECT_EQ(again, written) << "the parameter set reads back byte-exact";

  // The slots that held memory are zero in the file.
  size_t position = 0;
  layerchunks::Chunk chunk;
  // Starts at -1 because a layer's chunks follow its SPLT chunk: the first SPLT makes it 0, the
  // sixth makes it 5.
  int layerNumber = -1;
  while (layerchunks::NextChunk(song.data(), song.size(), position, chunk)) {
    if (std::string(chunk.id) == "SPLT") ++layerNumber;
    if (layerNumber != 5) continue;
    // Starts as 1 so that a read that stores nothing cannot pass for a zero slot.
    uint32_t word = 1;
    if (std::string(chunk.id) == "AVII") {
      ASSERT_EQ(chunk.size, 1504u);
      le::Get(chunk.data, chunk.size, kParamSetSlot * 4, word);
      EXPECT_EQ(word, 0u) << "the parameter set's slot";
    } else if (std::string(chunk.id) == "WAVI") {
      ASSERT_EQ(chunk.size, 84u);
      le::Get(chunk.data, chunk.size, 0, word);
      EXPECT_EQ(word, 0u) << "the audio buffer's slot";
    } else if (std::string(chunk.id) == "AVIF") {
      EXPECT_EQ(std::vector<uint8_t>(chunk.data, chunk.data + chunk.size), written);
    }
  }

  // An independent reader of the published layout sees the same set.
  if (!lumira::test::HaveProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  lumira::test::TempDir folder;
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  const std::string path =
      folder.write("set.avif", std::string(reinterpret_cast<const char*>(written.data()), written.size()));
  int exitCode = -1;
  const std::string text = lumira::test::RunProgram({"python3", LUMIRA_AVIF_READER, path}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  // The header line gives its own 20 bytes, the number 5, two entries and 112 bytes for them, 56
  // each. An entry is fourteen words: the mask count, eight mask words, id, type, a word that is 0
  // here, and the two value words; 1065353216 is 0x3F800000.
  EXPECT_EQ(text,
            "header 20 1 5 2 112\n"
            "entry 8 00000040 00000000 00000000 00000000 00000000 00000000 00000000 00000001 0 2 0 1065353216 0\n"
            "entry 8 00000080 00000000 00000000 00000000 00000000 00000000 00000000 00000001 1 5 0 1065353217 7\n");
}

TEST(EffectSetupRecord, AParameterSetThatDoesNotReadIsDropped) {
  CEngineArrangement arrangement{CEffectMask(0)};
  std::vector<uint8_t> song;
  arrangement.WriteLayers(song);
  std::vector<uint8_t> bad;
  for (int32_t field : {20, 1, 0, 3, 56}) le::Put<int32_t>(bad, field);  // three entries in 56 bytes
  // Three entries would need 3 × 56 = 168 bytes after the 20-byte header.
  bad.resize(20 + 56, 0);
  std::vector<uint8_t> chunks;
  CEffectSetupRecord fresh;
  // The chunks of a fresh layer come first, so the result of 0 comes from the parameter set
  // appended behind them.
  layerchunks::WriteLayerChunks(fresh, 0, chunks);
  layerchunks::AppendChunk(chunks, "AVIF", bad.data(), bad.size());
  EXPECT_EQ(arrangement.ReadLayers(chunks.data(), chunks.size(), 0, 23), 0);
  EXPECT_EQ(arrangement.GetVideoSetup(0)->block.GetParamSet(), nullptr);
}

TEST(EffectSetupRecord, DefaultsAndTheFlagSum) {
  CEffectSetupRecord records[3];
  EXPECT_EQ(records[0].block[kDim], 65535);
  EXPECT_EQ(records[0].block[kVersion], 15);
  EXPECT_EQ(records[0].block[23], 1000) << "slot 0 ends at frame 1000";
  EXPECT_FALSE(records[0].block.GetSlotMask(0).Any()) << "no effect of the default masks exists";
  records[1].ResetEffects(CEffectMask(0x10000));
  EXPECT_EQ(records[1].block.GetSlotMask(0).Word(0), 0x10000u);
  records[0].block[kLayerState] = 1;
  records[0].block[kLayerFlagWord] = 0x10;
  records[1].block[kLayerState] = 3;
  records[1].block[kLayerFlagWord] = 0x20;
  records[2].block[kLayerState] = 1;
  records[2].block[kLayerFlagWord] = 0x1;
  // The states are 1, 3 and 1: the flags 0x10 and 0x1 are combined, and the 0x20 of the middle
  // record is left out.
  EXPECT_EQ(CEffectSetupRecord::SumLayerFlags(records, 3), 0x11u) << "only layers whose state is exactly 1";
}

}  // namespace
