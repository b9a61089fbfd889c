// Settings written to real RIFF and ini files and read back; the stored
// layout is checked by Python's chunk module and by crudini.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/CVolume.h"
#include "audio/effects/MasterAudioFX.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Profile.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Gives effects back through Release, where the default deleter of unique_ptr would use delete.
struct Released {
  void operator()(CAudioEffect* effect) const {
    if (effect) effect->Release();
  }
};
using EffectPtr = std::unique_ptr<CAudioEffect, Released>;

bool WriteFile(const std::string& path, CAudioEffect& effect) {
  // mmioOpen takes a pointer to writable characters, so the converted path needs a string of its
  // own.
  std::string drive = platform::ToDrivePath(path);
  HMMIO file = mmioOpen(drive.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  if (!file) return false;
  const bool written = effect.WriteSettings(file, 0);
  // The close stands before `written` in the condition, so the file is closed even when writing
  // the settings failed.
  return mmioClose(file, 0) == MMSYSERR_NOERROR && written;
}

// Answers an empty pointer when the file cannot be opened, when it holds no chunk, and when
// ReadAudioEffect gives nothing back. The first descend has no parent and finds the outer LIST,
// whose description the reader needs.
EffectPtr ReadFile(const std::string& path) {
  std::string drive = platform::ToDrivePath(path);
  HMMIO file = mmioOpen(drive.data(), nullptr, MMIO_READ);
  if (!file) return nullptr;
  MMCKINFO list{};
  EffectPtr effect;
  if (mmioDescend(file, &list, nullptr, 0) == MMSYSERR_NOERROR) effect.reset(ReadAudioEffect(file, list));
  mmioClose(file, 0);
  return effect;
}

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Puts a little-endian word together, the byte order of RIFF. The top byte is made unsigned before
// the shift, since a byte such as 0x80 moved up by 24 bits does not fit an int, and the header
// holds 0x80000000. The caller sees to it that four bytes are there.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

class EffectSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInAudioEffects(); }
  TempDir dir;
};

TEST_F(EffectSettingsFileTest, VolumeWritesItsHeaderAndTwoRecords) {
  EffectPtr volume(new CVolume(1.0f, 0.5f));
  const std::string path = dir.file("volume.afx");
  ASSERT_TRUE(WriteFile(path, *volume));
  const auto bytes = Bytes(path);
  // The outer LIST with its type takes 12 bytes, the FXHD chunk 8 + 32, the inner LIST with its
  // type 12, and each of the two records 8 + 44. That makes 168.
  ASSERT_EQ(bytes.size(), 12u + 8 + 32 + 12 + 2 * (8 + 44));
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "LIST");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "AFXE");
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "FXHD");
  // The mode bits and capabilities are asked of the live effect instead of being written out, so
  // the test holds when their defaults change. The header words start at byte 20, behind the outer
  // 12 bytes and the 8 of the chunk's own header.
  const uint32_t expected[8] = {0, 0, 2, 192, volume->GetModeBits(), volume->SetCapabilities(0), 0x80000000u,
                                0x80000000u};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Word(bytes, 20 + 4 * i), expected[i]) << "header word " << i;
  // Byte 72 is where the data of the first record starts. Inside a record the name is at offset 4
  // and the value at offset 36; the next record's data follows 52 bytes on, its 44 bytes plus a
  // chunk header of 8.
  const size_t first = 12 + 40 + 12 + 8;
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[first + 4]), "vol left dB");
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[first + 52 + 4]), "vol right dB");
  float right = 0;
  std::memcpy(&right, &bytes[first + 52 + 36], 4);
  // The right factor of 0.5 is stored in decibels: 20 * log10(0.5) = -6.0206.
  EXPECT_NEAR(right, -6.0206, 1e-4);
}

TEST_F(EffectSettingsFileTest, RockPresetSurvivesTheFileAndPythonListsTheChunks) {
  EffectPtr eq(CreateAudioEffect(CGraphicEQ::kEffectId, nullptr));
  eq->ApplyPreset(2);
  ASSERT_STREQ(eq->GetPresetName(2), "Rock");
  // The user value is a number kept beside the parameter's value. The preset still matches after
  // the round trip, so a user value of 7 does not count as a change to the preset.
  eq->SetParameterUserValue(4, 7);
  const std::string path = dir.file("rock.afx");
  ASSERT_TRUE(WriteFile(path, *eq));
  EffectPtr read = ReadFile(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEffectId(), CGraphicEQ::kEffectId);
  for (int id = 0; id <= CGraphicEQ::kScaleId; ++id)
    EXPECT_FLOAT_EQ(read->GetParameterValueById(id), eq->GetParameterValueById(id)) << id;
  EXPECT_EQ(read->GetParameterUserValue(4), 7);
  // The file has no chunk for presets, as the listing below shows, so the index comes from
  // comparing the values read with the presets the new equaliser has by itself.
  EXPECT_EQ(read->GetMatchingPresetIndex(), 2);

  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  // Chunk reads big-endian sizes unless told otherwise, hence the flag at each level. Reading 4
  // bytes first takes the list's type off, so that the nested chunks start at the right place; the
  // end of a list shows itself as EOFError.
  const std::string script =
      "import chunk,sys\n"
      "f=open(sys.argv[1],'rb')\n"
      "top=chunk.Chunk(f,bigendian=False)\n"
      "print(top.getname().decode(),top.read(4).decode())\n"
      "while True:\n"
      "  try: c=chunk.Chunk(top,bigendian=False)\n"
      "  except EOFError: break\n"
      "  n=c.getname().decode()\n"
      "  if n=='LIST':\n"
      "    print(n,c.read(4).decode(),end=':')\n"
      "    while True:\n"
      "      try: s=chunk.Chunk(c,bigendian=False)\n"
      "      except EOFError: break\n"
      "      print(' '+s.getname().decode()+str(s.getsize()),end='')\n"
      "      s.skip()\n"
      "    print()\n"
      "  else: print(n,c.getsize())\n"
      "  c.skip()\n";
  std::string expected = "LIST AFXE\nFXHD 32\nLIST AFXD:";
  // Eleven records: the ten bands and the scale.
  for (int i = 0; i < 11; ++i) expected += " AFXP44";
  expected += "\n";
  // The -W ignore option silences the deprecation warning that Python gives for the chunk module.
  EXPECT_EQ(RunProgram({"python3", "-W", "ignore", "-c", script, path}), expected);
}

TEST_F(EffectSettingsFileTest, TheMasterChainKeepsItsEqualiser) {
  CAudioEffChain* chain = nullptr;
  InitMasterAudioFXChain(&chain);
  ASSERT_NE(chain, nullptr);
  // The chain is held by `owner` from here on; members found in it are borrowed and must not be
  // released by the test.
  EffectPtr owner(chain);
  chain->FindEffect(CGraphicEQ::kEffectId, 0)->SetParameterValueById(4, -3.0f, true, true);
  const std::string path = dir.file("master.afx");
  ASSERT_TRUE(WriteFile(path, *chain));
  EffectPtr read = ReadFile(path);
  ASSERT_NE(read, nullptr);
  // The reader picks the type from the file, so the kind is checked before a member is looked for.
  ASSERT_EQ(read->GetKind(), CAudioEffect::kChainKind);
  CAudioEffect* eq = read->FindEffect(CGraphicEQ::kEffectId, 0);
  ASSERT_NE(eq, nullptr);
  EXPECT_FLOAT_EQ(eq->GetParameterValueById(4), -3.0f);
}

// Damaged files give no effect: each case cuts or spoils the written file.
TEST_F(EffectSettingsFileTest, DamagedFilesAreRefused) {
  EffectPtr volume(new CVolume(1.0f, 0.5f));
  const std::string good = dir.file("good.afx");
  ASSERT_TRUE(WriteFile(good, *volume));
  const auto bytes = Bytes(good);
  const size_t firstRecord = 12 + 40 + 12;
  struct Case {
    const char* what;
    size_t at;
    uint32_t word;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nanBits;
  std::memcpy(&nanBits, &nan, 4);
  // Each row overwrites one word of a good file and leaves its length alone. Byte 16 is the size
  // of the header chunk, 32 when intact; byte 68 is the size of the first record, 44 when intact;
  // byte 108 is that record's value; byte 40 is header word 5, the capabilities.
  for (const Case c : {Case{"short header", 16, 28}, Case{"short record", firstRecord + 4, 40},
                       Case{"value not a number", firstRecord + 8 + 36, nanBits},
                       Case{"capability kept from rebuilding", 20 + 20, 0x40000}}) {
    auto spoilt = bytes;
    for (int i = 0; i < 4; ++i) spoilt[c.at + i] = static_cast<uint8_t>(c.word >> (8 * i));
    const std::string path = dir.file("spoilt.afx");
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before it is read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(spoilt.data()), spoilt.size());
    EXPECT_EQ(ReadFile(path), nullptr) << c.what;
  }
}

TEST_F(EffectSettingsFileTest, CopyFromTakesTheSettingsOfTheMemberOfItsType) {
  CAudioEffChain* chain = nullptr;
  InitMasterAudioFXChain(&chain);
  EffectPtr owner(chain);
  CAudioEffect* source = chain->FindEffect(CGraphicEQ::kEffectId, 0);
  source->SetOn(true, true, false);
  source->SetParameterValueById(4, -3.0f, true, true);
  EffectPtr copy(CreateAudioEffect(CGraphicEQ::kEffectId, nullptr));
  // The source is a chain, not an equaliser: CopyFrom looks inside it for a member of the copy's
  // own type.
  EXPECT_EQ(copy->CopyFrom(chain, 0), 0);
  EXPECT_FLOAT_EQ(copy->GetParameterValueById(4), -3.0f);
  EXPECT_TRUE(copy->IsOn(false)) << "the mode bits come along";
  // Checks the designed band and not just the parameter, because a copy that stored the value
  // without a new design would still sound as before.
  EXPECT_FLOAT_EQ(static_cast<CGraphicEQ*>(copy.get())->GetBands()[4].gainDb, -3.0f) << "and the band is designed";

  EffectPtr volume(new CVolume(1.0f, 1.0f));
  EXPECT_EQ(copy->CopyFrom(volume.get(), 0), -7) << "no equaliser in the source";
  EXPECT_EQ(copy->CopyFrom(nullptr, 0), -3);
}

TEST_F(EffectSettingsFileTest, IniSectionsHoldValueUserValueAndName) {
  EffectPtr eq(CreateAudioEffect(CGraphicEQ::kEffectId, nullptr));
  eq->SetParameterValueById(0, -2.0f, true, true);
  eq->SetParameterUserValue(0, 3);
  const std::string ini = dir.file("eq.ini");
  // With -1 the settings go to the section with the plain type name. A preset number gives a
  // section of its own, as the end of this test shows for preset 2.
  ASSERT_TRUE(eq->SaveSettingsToIni(ini.c_str(), -1));
  char text[64] = {};
  GetPrivateProfileString("Graph EQ", "P0000", "", text, sizeof text, ini.c_str());
  EXPECT_STREQ(text, "-2.000000,3,eq band 0");
  if (HaveProgram("crudini"))
    EXPECT_EQ(RunProgram({"crudini", "--get", ini, "Graph EQ", "P0000"}), "-2.000000,3,eq band 0\n");

  ASSERT_TRUE(WritePrivateProfileString("Graph EQ", "P0001", "2.500000,7,eq band 1", ini.c_str()));
  // A null value removes the key from the section.
  ASSERT_TRUE(WritePrivateProfileString("Graph EQ", "P0003", nullptr, ini.c_str()));
  EffectPtr loaded(CreateAudioEffect(CGraphicEQ::kEffectId, nullptr));
  // Moved away from the default first. Otherwise the 0 expected after loading could also mean that
  // the load had left the parameter alone.
  loaded->SetParameterValueById(3, 5.0f, true, true);
  ASSERT_TRUE(loaded->LoadSettingsFromIni(ini.c_str(), -1));
  EXPECT_FLOAT_EQ(loaded->GetParameterValueById(0), -2.0f);
  EXPECT_EQ(loaded->GetParameterUserValue(0), 3);
  EXPECT_FLOAT_EQ(loaded->GetParameterValueById(1), 2.5f);
  EXPECT_EQ(loaded->GetParameterUserValue(1), 7);
  EXPECT_FLOAT_EQ(loaded->GetParameterValueById(3), 0.0f) << "a missing key gives the default";
  EXPECT_EQ(loaded->GetParameterUserValue(3), 0);

  char section[32];
  ASSERT_TRUE(loaded->GetPresetKey(section, sizeof section, 2));
  EXPECT_STREQ(section, "Graph EQ_G02");
}

}  // namespace
