// The bulk copy and clear: every size and alignment gives the bytes of a
// plain copy, and counts of 0 or less touch nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/dib/FastMemory.h"

namespace {

TEST(FastMemoryTest, CopiesAndClearsAnySizeAndAlignment) {
  std::vector<unsigned char> source(300000);
  // Since 7 is odd, the pattern repeats after 256 bytes and not before, so a copy shifted by a few
  // bytes is noticed.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>(i * 7 + 3);
  for (int count : {1, 3, 255, 256, 257, 4096, 262143, 262144, 262200}) {
    for (int offset : {0, 1, 15, 63}) {
      SCOPED_TRACE(testing::Message() << count << " bytes at +" << offset);
      std::vector<unsigned char> target(static_cast<size_t>(count) + 128, 0xEE);
      // The target moves by half the source's offset, so the two are often aligned differently: at
      // offset 63 the source starts at 63 and the target at 64 - 31 = 33. The spare 128 bytes
      // leave a margin at both ends.
      FastCopyMemory(target.data() + 64 - offset / 2, source.data() + offset, count);
      EXPECT_EQ(std::memcmp(target.data() + 64 - offset / 2, source.data() + offset, static_cast<size_t>(count)), 0);
      // The bytes directly before and after the range must keep their filler.
      EXPECT_EQ(target[63 - offset / 2], 0xEE);
      EXPECT_EQ(target[64 - offset / 2 + count], 0xEE);
      FastZeroMemory(target.data() + 64 - offset / 2, count);
      // The margins hold 0xEE, so the zeros number exactly count when the whole range is cleared
      // and nothing else is.
      EXPECT_EQ(std::count(target.begin(), target.end(), 0), count);
    }
  }
}

TEST(FastMemoryTest, NothingForCountsOfZeroOrLess) {
  unsigned char target[4] = {1, 2, 3, 4};
  const unsigned char source[4] = {9, 9, 9, 9};
  // A negative count turned into an unsigned size would become enormous, so it has to be stopped
  // before any copy.
  for (int count : {0, -1, -256}) {
    FastCopyMemory(target, source, count);
    FastZeroMemory(target, count);
  }
  EXPECT_EQ(target[0], 1);
  EXPECT_EQ(target[3], 4);
}

}  // namespace
