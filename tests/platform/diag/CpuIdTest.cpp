/*
 * Checks the processor identification call on the machine the test runs on, and skips where the
 * processor has no such instruction.
 */
#include "platform/diag/CpuId.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

TEST(CpuIdTest, VendorAndFeaturesOfThisProcessor) {
  DWORD leaf0[4];
  if (!platform::CpuId(0, leaf0)) GTEST_SKIP() << "no identification instruction on this processor";
  char vendor[13] = {};
  // The registers are stored in the order EAX, EBX, ECX, EDX, but the vendor's name runs EBX, EDX,
  // ECX, hence the indices 1, 3, 2. The 13th byte stays zero and ends the string.
  std::memcpy(vendor, &leaf0[1], 4);
  std::memcpy(vendor + 4, &leaf0[3], 4);
  std::memcpy(vendor + 8, &leaf0[2], 4);
  EXPECT_EQ(std::string(vendor).size(), 12u) << vendor;
  DWORD leaf1[4];
  ASSERT_TRUE(platform::CpuId(1, leaf1));
#if defined(__x86_64__)
  EXPECT_NE(leaf1[3] & (1u << 26), 0u) << "every x86-64 processor has SSE2";
  EXPECT_TRUE(platform::OsSavesSseState());
#endif
}

TEST(CpuIdTest, LeafAboveTheHighestReadsAsZeros) {
  DWORD leaf0[4];
  if (!platform::CpuId(0, leaf0)) GTEST_SKIP();
  // Filled with ones so that an output left untouched would fail the check for zeros.
  DWORD beyond[4] = {1, 1, 1, 1};
  EXPECT_TRUE(platform::CpuId(leaf0[0] + 1, beyond));
  EXPECT_EQ(beyond[0] | beyond[1] | beyond[2] | beyond[3], 0u);
}
