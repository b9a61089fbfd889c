// The encoder settings record: bit-rate rules of each type, the stored
// form, the store of the last settings per context, the type restriction
// and the factory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/CEncoderOptionsContext.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

namespace {

// The store behind CEncsSetProc::Get() is shared by the whole process, and InitEncoderSettings
// reads from it. A test that saved settings would therefore change the defaults seen by the next
// one, so both hooks put the store back.
class EncoderSettings : public ::testing::Test {
 protected:
  void SetUp() override { CEncsSetProc::Get().Reset(); }
  // Settings are kept per context, and ForgetSettings works on the one that m_context names, so
  // each context is selected in turn. Reset comes last because the loop leaves m_context on the
  // last context.
  void TearDown() override {
    CEncsSetProc& store = CEncsSetProc::Get();
    for (int context = 0; context < CEncsSetProc::kContexts; ++context) {
      store.m_context = context;
      for (DWORD type = 0; type < kEncoderTypeCount; ++type) store.ForgetSettings(type);
    }
    store.Reset();
  }
};

TEST_F(EncoderSettings, BitRateRulesOfEachType) {
  struct Row {
    const char* what;
    DWORD type;
    // Byte offset within the record's area: 0 for LAME and GOGO, a named one for QH.
    int rateOffset;  // sample rate field
    int32_t sampleRate;
    DWORD bitRate;
    int32_t wantSampleRate;
    DWORD wantBitRate;
  } rows[] = {
      {"LAME class 0 doubles up to 32 kHz", kEncoderLame, 0, 22050, 112000, 44100, 112000},
      {"LAME class 1 halves a full rate", kEncoderLame, 0, 44100, 32000, 22050, 32000},
      {"LAME class 2 halves down to 12 kHz", kEncoderLame, 0, 44100, 24000, 11025, 24000},
      {"LAME class 2 keeps 8 kHz", kEncoderLame, 0, 8000, 8000, 8000, 8000},
      {"LAME rate outside the table changes nothing", kEncoderLame, 0, 44100, 150000, 44100, 192000},
      {"GOGO 144 kbit halves a full rate", kEncoderGogo, 0, 44100, 144000, 22050, 144000},
      {"GOGO 160 kbit doubles a half rate", kEncoderGogo, 0, 22050, 160000, 44100, 160000},
      {"GOGO rate outside the table changes nothing", kEncoderGogo, 0, 44100, 150000, 44100, 192000},
      {"QH rate from its table", kEncoderQH, qh_area::kSampleRate, 44100, 32000, 22050, 32000},
      {"QH rate outside the table falls back", kEncoderQH, qh_area::kSampleRate, 44100, 150000, 22050, 64000},
  };
  // The sample rate must be in the record before SetEncoderBitRate, which adjusts the rate it
  // finds there: 22050 with 112000 becomes 44100, while 44100 with 24000 is halved twice to 11025.
  // A result of 1 does not mean the bit rate was taken: 150000 also returns 1 but leaves LAME at
  // its default of 192000.
  for (const Row& row : rows) {
    TEncoderSettings record;
    InitEncoderSettings(row.type, &record, false);
    SetAreaInt(record.area, row.rateOffset, row.sampleRate);
    EXPECT_EQ(SetEncoderBitRate(row.bitRate, &record), 1) << row.what;
    EXPECT_EQ(GetAreaInt(record.area, row.rateOffset), row.wantSampleRate) << row.what;
    EXPECT_EQ(GetEncoderBitRate(&record), row.wantBitRate) << row.what;
  }
  TEncoderSettings qh;
  InitEncoderSettings(kEncoderQH, &qh, false);
  // A rate outside QH's table resets the channels along with the two rates checked in the rows
  // above.
  SetEncoderBitRate(150000, &qh);
  EXPECT_EQ(GetAreaInt(qh.area, qh_area::kChannels), 2);

  TEncoderSettings ogg;
  InitEncoderSettings(kEncoderOggVorbis, &ogg, false);
  // The limits contradict the new nominal rate: 160000 lies below the minimum of 200000 and above
  // the maximum of 100000. Both are dropped to -1 while the nominal rate is kept.
  SetAreaInt(ogg.area, ogg_area::kMinBitRate, 200000);
  SetAreaInt(ogg.area, ogg_area::kMaxBitRate, 100000);
  SetEncoderBitRate(160000, &ogg);
  EXPECT_EQ(GetAreaInt(ogg.area, ogg_area::kNominalBitRate), 160000);
  EXPECT_EQ(GetAreaInt(ogg.area, ogg_area::kMinBitRate), -1);
  EXPECT_EQ(GetAreaInt(ogg.area, ogg_area::kMaxBitRate), -1);

  // Types without bit rates keep their record.
  TEncoderSettings unknown;
  unknown.type = 18;
  // A pattern instead of zeros, so that even a zero written into the record by the refused call
  // would show in the comparison.
  std::memset(unknown.area, 0x5A, sizeof unknown.area);
  const auto before = unknown.ToBytes();
  EXPECT_EQ(SetEncoderBitRate(128000, &unknown), 0);
  EXPECT_EQ(unknown.ToBytes(), before);
}

TEST_F(EncoderSettings, RateTablesAndNames) {
  // An index outside the table, on either side, gives a rate of 0 instead of reading beyond it.
  EXPECT_EQ(GetEncoderBitRateAt(kEncoderGogo, 18), 0u);
  EXPECT_EQ(GetEncoderBitRateAt(kEncoderGogo, -1), 0u);
  EXPECT_EQ(GetEncoderBitRateAt(kEncoderOggVorbis, 7), 360000u);
  EXPECT_EQ(GetEncoderBitRateAt(kEncoderWave, 5), 1411200u);
  EXPECT_EQ(GetEncoderBitRateCount(kEncoderLame), 18);
  ASSERT_GT(GetEncoderBitRateCount(kEncoderMSAudio), 0);
  CString text;
  // The expected text is built from the returned rate, so the test holds whichever rate comes
  // first in the list; a rate of 64000 would have to read "64 kBit 44kHz mo".
  const DWORD first = GetEncoderBitRateText(kEncoderMSAudio, 0, text);
  EXPECT_EQ(text, CString((std::to_string(first / 1000) + " kBit 44kHz mo").c_str()));
  GetEncoderDisplayName(text, 2);
  EXPECT_EQ(text, CString("unknown encoder"));
  GetEncoderDisplayName(text, kEncoderOggVorbis);
  EXPECT_EQ(text, CString("Ogg Vorbis (*.OGG)"));
  TEncoderSettings record;
  record.type = 16;
  SetAreaInt(record.area, 12, 1);
  EXPECT_EQ(GetEncoderFileExtension(&record), CString("aac"));
  record.type = kEncoderMSAudio;
  EXPECT_EQ(GetEncoderFileExtension(&record), CString("wma"));
  EXPECT_EQ(GetEncoderFileExtension(nullptr), CString());
  // Both output pointers may be null here, as the type has no stored settings and the answer is
  // just FALSE.
  EXPECT_FALSE(GetStoredSettingsKey(11, nullptr, nullptr));
  DWORD size = 0;
  CString key;
  EXPECT_TRUE(GetStoredSettingsKey(kEncoderLame, &size, &key));
  // 52 bytes are the 13 four-byte fields that the LAME defaults are checked on below.
  EXPECT_EQ(size, 52u);
  EXPECT_EQ(key, CString("MP3 Lame"));
}

TEST_F(EncoderSettings, DefaultsOfEachType) {
  TEncoderSettings lame;
  InitEncoderSettings(kEncoderLame, &lame, false);
  EXPECT_EQ(lame.type, kEncoderLame);
  // Field i sits at byte 4 * i of the area, so the first two values are the sample rate and the
  // bit rate.
  const int32_t lameDefaults[13] = {44100, 192000, 1, 192000, 0, 1, 0, 0, 0, 0, 0, 192000, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(GetAreaInt(lame.area, 4 * i), lameDefaults[i]) << "field " << i;
  TEncoderSettings qh;
  InitEncoderSettings(kEncoderQH, &qh, false);
  // Only the low ten bits are compared. In 0x2FE bits 1 to 7 and bit 9 are set, bits 0 and 8
  // clear.
  EXPECT_EQ(GetAreaInt(qh.area, qh_area::kOptions) & 0x3FF, 0x2FE);
  EXPECT_EQ(qh.area[qh_area::kQuality], 100);
  TEncoderSettings wma;
  InitEncoderSettings(kEncoderMSAudio, &wma, false);
  EXPECT_EQ(GetAreaInt(wma.area, wma_area::kBitRate), 128000);
  EXPECT_EQ(GetAreaInt(wma.area, wma_area::kSampleRate), 44100);
  EXPECT_EQ(GetAreaInt(wma.area, wma_area::kAllowCopy), 1);
  TEncoderSettings acm;
  InitEncoderSettings(kEncoderACM, &acm, true);
  WAVEFORMATEX destination;
  // Copied out because the area is a plain byte array, which promises neither the alignment nor
  // the type a WAVEFORMATEX needs.
  std::memcpy(&destination, acm.area + acm_area::kDestination, sizeof destination);
  EXPECT_EQ(destination.wFormatTag, 0x55);
  EXPECT_EQ(destination.nSamplesPerSec, 22050u);
  // The reported rate is that of CD audio, 44100 * 2 * 16 = 1411200, although the destination
  // format is MP3 (tag 0x55) at 22050 Hz.
  EXPECT_EQ(GetEncoderBitRate(&acm), 1411200u);
  TEncoderSettings blade;
  // Filled beforehand, so the zero found at byte 100 must have been written by the initialisation.
  std::memset(blade.area, 7, sizeof blade.area);
  InitEncoderSettings(kEncoderBlade, &blade, false);
  EXPECT_EQ(blade.type, kEncoderBlade);
  EXPECT_EQ(blade.area[100], 0);
}

TEST_F(EncoderSettings, StoredFormReadsBackByteIdentical) {
  TEncoderSettings record;
  record.type = kEncoderLame;
  // The step of 7 is odd, so values repeat only after 256 bytes and a shifted or swapped byte is
  // noticed. The stored form puts the type first, lowest byte first, and the area from byte 4 on,
  // which is why bytes[4] is area[0] = 3.
  for (int i = 0; i < TEncoderSettings::kAreaSize; ++i) record.area[i] = static_cast<BYTE>(i * 7 + 3);
  const auto bytes = record.ToBytes();
  EXPECT_EQ(bytes[0], kEncoderLame);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(TEncoderSettings::FromBytes(bytes.data()).ToBytes(), bytes);

  // Through the settings store: saved in one context, read back the same
  // in that context only.
  CEncsSetProc& store = CEncsSetProc::Get();
  // The context chosen here decides where SaveSettings writes and where the following
  // InitEncoderSettings looks.
  store.m_context = CEncsSetProc::kRecord;
  TEncoderSettings saved;
  InitEncoderSettings(kEncoderLame, &saved, false);
  SetEncoderBitRate(112000, &saved);
  SetAreaInt(saved.area, lame_area::kVbrKind, 2);
  ASSERT_TRUE(store.SaveSettings(&saved));
  TEncoderSettings loaded;
  InitEncoderSettings(kEncoderLame, &loaded, false);
  // Only the first 52 bytes are compared, the size that GetStoredSettingsKey gives for LAME.
  EXPECT_EQ(std::memcmp(loaded.area, saved.area, 52), 0);
  store.m_context = CEncsSetProc::kRip;
  TEncoderSettings other;
  InitEncoderSettings(kEncoderLame, &other, false);
  EXPECT_EQ(GetAreaInt(other.area, lame_area::kBitRate), 192000);

  // A stored value shorter than the type's size leaves the defaults.
  CRVIniFile file;
  // The context is still kRip, so the two bytes are put where the next initialisation looks for
  // Ogg Vorbis settings.
  GetConfigurationManager()->GetProgramSettings(file).WriteBinary("RipEncoderSettings", "OGG Vorbis", "\x01\x02", 2);
  TEncoderSettings ogg;
  InitEncoderSettings(kEncoderOggVorbis, &ogg, false);
  EXPECT_EQ(GetAreaInt(ogg.area, ogg_area::kNominalBitRate), 128000);

  // The ACM type keeps only the codec dialog's choice, and a PCM record.
  store.m_acmCodec = 3;
  store.m_acmFormat = 5;
  TEncoderSettings acm;
  InitEncoderSettings(kEncoderACM, &acm, false);
  ASSERT_TRUE(store.SaveSettings(&acm));
  // Cleared so that the 3 and 5 expected below can come only from the stored value, which
  // InitEncoderSettings puts back into the store's members.
  store.m_acmCodec = store.m_acmFormat = -1;
  InitEncoderSettings(kEncoderACM, &acm, false);
  EXPECT_EQ(store.m_acmCodec, 3);
  EXPECT_EQ(store.m_acmFormat, 5);
  // The low 16 bits of the destination are its format tag, and 1 is PCM.
  EXPECT_EQ(GetAreaInt(acm.area, acm_area::kDestination) & 0xFFFF, 1);

  // Forgetting brings the defaults back.
  store.m_context = CEncsSetProc::kRecord;
  EXPECT_TRUE(store.ForgetSettings(kEncoderLame));
  InitEncoderSettings(kEncoderLame, &loaded, false);
  EXPECT_EQ(GetAreaInt(loaded.area, lame_area::kBitRate), 192000);
  EXPECT_FALSE(store.SaveSettings(nullptr));
}

TEST_F(EncoderSettings, OptionsContextResetsToTheDefaults) {
  CEncsSetProc& store = CEncsSetProc::Get();
  TEncoderSettings ogg;
  InitEncoderSettings(kEncoderOggVorbis, &ogg, false);
  SetAreaInt(ogg.area, ogg_area::kNominalBitRate, 256000);
  ASSERT_TRUE(store.SaveSettings(&ogg));
  CEncoderOptionsContext context;
  // The reset must do two things: return the defaults, and drop the 256000 saved above. The second
  // shows in the fresh initialisation that follows.
  EXPECT_EQ(context.ResetOggOptions().nominalBitRate, 128000);
  TEncoderSettings again;
  InitEncoderSettings(kEncoderOggVorbis, &again, false);
  EXPECT_EQ(GetAreaInt(again.area, ogg_area::kNominalBitRate), 128000);
  const TWMAEncoderOptions wma = context.ResetWMAOptions();
  EXPECT_EQ(wma.bitRate, 128000);
  EXPECT_EQ(wma.allowReplay, 1);
  EXPECT_EQ(context.GetWMACodecFormats().size(), static_cast<size_t>(GetEncoderBitRateCount(kEncoderMSAudio)));
}

TEST_F(EncoderSettings, RestrictionByKindAndRate) {
  const DWORD mask = CEncTypeRestriction::kProgramMask;
  // Without a record only the mask limits the choice; any rate passes, as the last check of this
  // test shows for 192000.
  CEncTypeRestriction any(&mask, nullptr);
  struct Row {
    DWORD type;
    BOOL accepted;
  } rows[] = {{0, TRUE}, {1, TRUE}, {2, FALSE}, {3, FALSE}, {4, FALSE}, {5, TRUE}, {6, FALSE}, {7, FALSE},
              {8, TRUE}, {9, TRUE}, {12, TRUE}, {13, TRUE}, {14, FALSE}, {18, FALSE}, {19, TRUE}, {400, TRUE}};
  // The type is the number of its bit in the mask. Type 400, far beyond the 32 bits, is accepted
  // and not treated as a missing bit.
  for (const Row& row : rows) EXPECT_EQ(any.AcceptsKind(row.type), row.accepted) << row.type;
  const DWORD withoutGogo = 0xFFFFFFFFu & ~(1u << 6);
  EXPECT_FALSE(CEncTypeRestriction(&withoutGogo, nullptr).AcceptsKind(6));
  TEncoderSettings record;
  InitEncoderSettings(kEncoderOggVorbis, &record, false);
  // With a record, the rate it holds restricts too. The record carries the Ogg default of 128000,
  // so 128000 passes and 192000 does not.
  CEncTypeRestriction rated(&mask, &record);
  EXPECT_TRUE(rated.Accepts(128000.0f, kEncoderOggVorbis));
  EXPECT_FALSE(rated.Accepts(192000.0f, kEncoderOggVorbis));
  EXPECT_TRUE(any.Accepts(192000.0f, kEncoderOggVorbis));
}

TEST_F(EncoderSettings, FactoryMakesTheEncoderOfEachType) {
  // The numbers run through the gaps between the types as well: one without an encoder must give
  // null, not some default encoder.
  for (DWORD type = 0; type < 25; ++type) {
    std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(type);
    const bool expected = type == 1 || (type >= 5 && type <= 9) || type == 13;
    ASSERT_EQ(encoder != nullptr, expected) << type;
    if (encoder) EXPECT_EQ(encoder->GetEncoderType(), type);
  }
}

}  // namespace
