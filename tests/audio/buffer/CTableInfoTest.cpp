// The output bus: which channel numbers each bus takes, its defaults and its
// float buffer.
#include "audio/buffer/CTableInfo.h"

#include <gtest/gtest.h>

#include "audio/buffer/CAudioBuffer.h"

namespace {

// Bus 0 takes channels 0 to 15 and bus 1 takes 16 to 31, for voices and sends alike. The table
// probes both sides of each limit, where an off-by-one would show.
TEST(CTableInfo, ChannelRangesAndDefaults) {
  CTableInfo bus0(256, 0), bus1(256, 1);
  struct Case {
    int channel;
    BOOL inBus0, inBus1;
  };
  const Case cases[] = {{0, TRUE, FALSE}, {15, TRUE, FALSE}, {16, FALSE, TRUE}, {31, FALSE, TRUE},
                        {32, FALSE, FALSE}, {-1, FALSE, FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(bus0.ContainsVoice(c.channel), c.inBus0) << c.channel;
    EXPECT_EQ(bus0.ContainsSend(c.channel), c.inBus0) << c.channel;
    EXPECT_EQ(bus1.ContainsVoice(c.channel), c.inBus1) << c.channel;
    EXPECT_EQ(bus1.ContainsSend(c.channel), c.inBus1) << c.channel;
  }
  EXPECT_EQ(bus1.m_index, 1);
  // The mask holds one bit at the position of the index: 1 << 1 is 2.
  EXPECT_EQ(bus1.m_routingMask, 2);
  EXPECT_EQ(bus1.m_targetVolume, 0x7fff);
  EXPECT_EQ(bus1.m_currentVolume, 0x7fff);
  EXPECT_EQ(bus1.m_rateRatio, 1.0);
  EXPECT_EQ(bus1.m_flags, 0);
  // This check is fatal because the next two lines dereference the pointer.
  ASSERT_NE(bus1.GetBuffer(), nullptr);
  EXPECT_EQ(bus1.GetBuffer()->GetFormat(), CAudioBuffer::kFloat);
  EXPECT_EQ(bus1.GetBuffer()->GetFrameCount(), 256u);

  // Even with an unusable frame count GetBuffer gives an object that can be asked for its size, so
  // here the sign of failure is 0 frames.
  CTableInfo empty(-5, 0);
  EXPECT_EQ(empty.GetBuffer()->GetFrameCount(), 0u) << "no buffer could be made; the defaults stand";
  EXPECT_EQ(empty.m_targetVolume, 0x7fff);
}

}  // namespace
