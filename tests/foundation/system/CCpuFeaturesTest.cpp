/*
 * Compares what DetectCpu and CCpuFeatures report with the processor's own identification
 * registers, so the expected values come from the machine that runs the tests. DetectCpu fills a
 * plain record; CCpuFeatures starts from the same facts and adds switches that decide which code
 * path may be used. The later tests overwrite those flags by hand, to reach combinations the
 * machine may not have.
 */
#include "foundation/system/CCpuFeatures.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/diag/CpuId.h"

namespace {

// What the identity record must say for the registers the processor gives.
TEST(CCpuFeaturesTest, IdentityFollowsTheProcessorRegisters) {
  DWORD leaf0[4];
  DWORD leaf1[4];
  if (!platform::CpuId(0, leaf0) || !platform::CpuId(1, leaf1)) GTEST_SKIP() << "no identification instruction";
  TCpuIdentity identity;
  std::memset(&identity, 0xAB, sizeof identity);
  DetectCpu(&identity);

  char vendor[13] = {};
  // Leaf 0 spreads the vendor text over EBX, EDX and ECX in that order, hence the indexes 1, 3, 2.
  std::memcpy(vendor, &leaf0[1], 4);
  std::memcpy(vendor + 4, &leaf0[3], 4);
  std::memcpy(vendor + 8, &leaf0[2], 4);
  EXPECT_EQ(std::string(identity.vendor, 12), std::string(vendor, 12));
  EXPECT_EQ(std::memcmp(identity.vendor + 12, "\0\0\0\0", 4), 0);
  EXPECT_EQ(identity.signature, leaf1[0]);
  EXPECT_EQ(identity.featureFlags, leaf1[3]);
  // A signature of 0x6FB, for example, gives stepping 11, model 15 and family 6; the extended
  // model and family bits higher up are not added in.
  EXPECT_EQ(identity.stepping, leaf1[0] & 0xF);
  EXPECT_EQ(identity.model, (leaf1[0] >> 4) & 0xF);
  EXPECT_EQ(identity.family, (leaf1[0] >> 8) & 0xF);
  EXPECT_EQ(identity.hasMMX, (leaf1[3] >> 23) & 1);
  EXPECT_EQ(identity.hasSSE, (leaf1[3] >> 25) & 1);
  EXPECT_EQ(identity.hasSSE2, (leaf1[3] >> 26) & 1);

  // Families 3-6 have a name; any other (15 among them) leaves it empty and
  // the feature flags still stand.
  const char* expected = "";
  switch (identity.family) {
    case 3: expected = "x386"; break;
    case 4: expected = "x486"; break;
    case 5: expected = "Pentium"; break;
    case 6: expected = "Pentium II"; break;
    default: break;
  }
  EXPECT_STREQ(identity.familyName, expected);
  EXPECT_EQ(identity.familyName[15], '\0');
}

TEST(CCpuFeaturesTest, NullRecordIsIgnored) {
  TCpuIdentity alone;
  DetectCpu(&alone);
  // A record that a detection must overwrite whole, every byte of it.
  TCpuIdentity after;
  std::memset(&after, 0x5A, sizeof after);
  DetectCpu(nullptr);
  DetectCpu(&after);
  // The comparison takes in any padding as well, so it holds only if both records were written in
  // full.
  EXPECT_EQ(std::memcmp(&alone, &after, sizeof alone), 0) << "the null call neither faults nor leaves state behind";
}

TEST(CCpuFeaturesTest, UseFlagsStartAsTheProcessorHasThem) {
  TCpuIdentity identity;
  DetectCpu(&identity);
  const CCpuFeatures features;
  EXPECT_EQ(features.m_bHasMMX, static_cast<INT>(identity.hasMMX));
  EXPECT_EQ(features.m_bHasSSE, static_cast<INT>(identity.hasSSE));
  EXPECT_EQ(features.m_bHasSSE2, static_cast<INT>(identity.hasSSE2));
  EXPECT_EQ(features.m_bUseMMX, features.m_bHasMMX);
  EXPECT_EQ(features.m_bUseSSE, features.m_bHasSSE);
  EXPECT_EQ(features.m_bUseSSE2, features.m_bHasSSE2);
  // The processor's bit alone is not enough: the system must also save the SSE registers.
  EXPECT_EQ(features.m_bOsSSE, identity.hasSSE && platform::OsSavesSseState() ? 1 : 0);
  // Both calls must return the same object, so a switch set through one reference is seen through
  // the other.
  EXPECT_EQ(&GetCpuFeatures(), &GetCpuFeatures());
}

TEST(CCpuFeaturesTest, PathsNeedTheOperatingSystemsSseSupport) {
  struct Case {
    const char* what;
    INT hasSSE, osSSE, useSSE, useSSE2, useMMX;
    BOOL ssePath, sse2Path, mmxPath;
  };
  const Case cases[] = {
      {"everything usable", 1, 1, 1, 1, 1, TRUE, TRUE, TRUE},
      {"SSE state not saved by the system", 1, 0, 1, 1, 1, FALSE, FALSE, TRUE},
      {"SSE switched off, SSE2 still on", 1, 1, 0, 1, 0, FALSE, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second row shows that MMX does not depend on the system's SSE support; the third that
    // the SSE2 path follows its own switch and not m_bUseSSE.
    CCpuFeatures features;
    features.m_bHasSSE = c.hasSSE;
    features.m_bOsSSE = c.osSSE;
    features.m_bUseSSE = c.useSSE;
    features.m_bUseSSE2 = c.useSSE2;
    features.m_bUseMMX = c.useMMX;
    EXPECT_EQ(features.UseSSEPath(), c.ssePath);
    EXPECT_EQ(features.UseSSE2Path(), c.sse2Path);
    EXPECT_EQ(features.UseMMXPath(), c.mmxPath);
  }
}

TEST(CCpuFeaturesTest, TheSseOptionChangesOnlyUseSseAndOnlyWithSse) {
  CCpuFeatures features;
  features.m_bHasSSE = 1;
  features.m_bUseSSE = 1;
  features.m_bUseSSE2 = 1;
  features.SetUseSSE(FALSE);
  EXPECT_EQ(features.m_bUseSSE, 0);
  EXPECT_EQ(features.m_bUseSSE2, 1);
  features.SetUseSSE(TRUE);
  EXPECT_EQ(features.m_bUseSSE, 1);

  features.m_bHasSSE = 0;
  features.m_bUseSSE = 0;
  features.SetUseSSE(TRUE);
  EXPECT_EQ(features.m_bUseSSE, 0) << "a processor without SSE keeps it off";
}

}  // namespace
