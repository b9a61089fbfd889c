/*
 * Shows that a started render or a remaining tail counts as pending, and that Reset clears the
 * started state.
 */
#include "files/media/CFileRenderInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CFileRenderInfo, NoPendingTailWithoutPlayEngine) {
  CFileRenderInfo info;
  EXPECT_FALSE(info.HasPendingTail());
  info.m_started = TRUE;
  EXPECT_TRUE(info.HasPendingTail());
  info.Reset();
  EXPECT_FALSE(info.HasPendingTail());
  info.m_remainingTail = 10;
  EXPECT_TRUE(info.HasPendingTail());
}

}  // namespace
