/*
 * Checks the stream values of a media file: length, markers, tempo and bit rate, and how they are
 * taken over from a raw player record. Times are held in 100-ns units while the record counts
 * samples at 44,100 per second, so import converts them. Validity bits in the stream flags tell a
 * value that was set from one that is merely zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/model/CStreamInfo.h"
#include "files/model/PlayerFileRecord.h"

namespace {

namespace R = PlayerFileRecord;

template <typename T>
void Put(std::vector<BYTE>& record, int offset, T value) {
  // Copies exactly the bytes of T, so callers must pass the field's own width, hence the explicit
  // int32_t and int64_t. The offset is not checked against the vector's size.
  std::memcpy(record.data() + offset, &value, sizeof value);
}

TEST(CStreamInfoTest, EndPositionAndPlayLengths) {
  struct Case {
    const char* what;
    INT64 length;
    bool in, out;
    INT64 inMarker, outMarker;
    INT64 end, ms;
  };
  const Case cases[] = {
      {"fresh record", 0, false, false, 0, 0, 0, 0},
      {"no markers: the whole length", 50'000'000, false, false, 0, 0, 50'000'000, 5000},
      {"only the in-marker: the whole length", 50'000'000, true, false, 10'000'000, 0, 50'000'000, 5000},
      {"both markers", 50'000'000, true, true, 10'000'000, 30'000'000, 30'000'000, 2000},
      {"out-marker 0 counts as the length", 50'000'000, true, true, 10'000'000, 0, 50'000'000, 4000},
      {"only an out-marker of 0", 50'000'000, false, true, 0, 0, 50'000'000, 5000},
  };
  for (const Case& c : cases) {
    CStreamInfo info;
    // A length of 0 skips the setter, so the first row sees a record whose length was never set.
    if (c.length) info.SetLen(c.length);
    if (c.in) info.SetInMarker(c.inMarker);
    if (c.out) info.SetOutMarker(c.outMarker);
    EXPECT_EQ(info.GetEndPosition(), c.end) << c.what;
    // The in-marker shortens the play length only when an out-marker is set too: 30,000,000 -
    // 10,000,000 is 2000 ms, but an in-marker alone leaves 5000 ms.
    EXPECT_EQ(info.GetLengthMs(), c.ms) << c.what;
  }
  CStreamInfo second;
  second.SetLen(10'000'000);
  EXPECT_EQ(second.GetLengthSamples(), 44100);
  CStreamInfo negative;
  negative.SetLen(-5);
  // A negative length is stored as given and still marked valid, without clamping.
  EXPECT_EQ(negative.m_length, -5);
  EXPECT_TRUE(negative.m_streamFlags & CStreamInfo::LengthValid);
}

TEST(CStreamInfoTest, ClearKeepsOnlyTheBitRateTypeValue) {
  CStreamInfo info;
  info.SetBitRateType(1);
  info.SetLen(123);
  info.SetTempo(120);
  info.SetOutMarker(7);
  info.ClearStream();
  EXPECT_EQ(info.m_streamFlags, 0);
  // The bit-rate type keeps its value although its validity bit is gone with the other flags.
  EXPECT_EQ(info.m_bitRateType, 1);
  EXPECT_EQ(info.m_length, 0);
  EXPECT_EQ(info.m_tempo, 0);
  EXPECT_EQ(info.m_outMarker, 0);
}

TEST(CStreamInfoTest, FromPlayerRecordConvertsSamples) {
  std::vector<BYTE> record(R::Size, 0);
  Put(record, R::BitRate, 192000.0f);
  Put(record, R::BitRateType, int32_t{1});
  Put(record, R::LengthSamples, int64_t{441});
  // Bit 1 of the play flags says that the tempo field holds a real tempo.
  Put(record, R::PlayFlags, uint32_t{0x2});
  Put(record, R::Tempo, 98.5);
  Put(record, R::StreamStart, int32_t{44100});
  Put(record, R::StreamEnd, int32_t{88200});
  Put(record, R::InMarker, int64_t{0});
  Put(record, R::EndPosition, int64_t{0});
  Put(record, R::Loudness, -3.5f);
  Put(record, R::LeadTime, int32_t{4410});

  CStreamInfo info;
  info.FromPlayerRecord(record.data());
  EXPECT_EQ(info.m_length, 100000) << "441 samples are 10 ms";
  EXPECT_EQ(info.m_bitRate, 192000.0f);
  EXPECT_EQ(info.m_bitRateType, 1);
  EXPECT_FLOAT_EQ(info.m_tempo, 98.5f);
  EXPECT_EQ(info.m_streamStart, 10'000'000);
  EXPECT_EQ(info.m_streamEnd, 20'000'000);
  EXPECT_TRUE(info.m_streamFlags & CStreamInfo::InMarkerValid) << "an in-marker of 0 is still set";
  EXPECT_EQ(info.m_inMarker, 0);
  EXPECT_FALSE(info.m_streamFlags & CStreamInfo::OutMarkerValid) << "an out-marker of 0 is left alone";
  EXPECT_EQ(info.m_loudness, -3.5f);
  EXPECT_EQ(info.m_leadTime, 1'000'000u);

  // The tempo field still holds 98.5 here, so the cleared bit alone makes the import ignore it.
  Put(record, R::PlayFlags, uint32_t{0});
  Put(record, R::EndPosition, int64_t{882});
  CStreamInfo noTempo;
  noTempo.FromPlayerRecord(record.data());
  EXPECT_FALSE(noTempo.m_streamFlags & CStreamInfo::TempoValid);
  // 882 samples are 20 ms, which is 200,000 units of 100 ns.
  EXPECT_EQ(noTempo.m_outMarker, 200000);
}

}  // namespace
