#include "ui/info/CMultiReq.h"

#include <gtest/gtest.h>

namespace {

TEST(CMultiReq, TheFirstEntryOfAnIdAnswers) {
  CMultiReq batch;
  EXPECT_FALSE(batch.FindRequest(64451, nullptr));
  batch.AddRequest(64451, IDNO);
  batch.AddRequest(7, IDYES);
  batch.AddRequest(64451, IDYES);
  int value = 0;
  ASSERT_TRUE(batch.FindRequest(64451, &value));
  EXPECT_EQ(value, IDNO);
  EXPECT_TRUE(batch.FindRequest(7, nullptr));
  EXPECT_FALSE(batch.FindRequest(8, &value));
  EXPECT_EQ(value, IDNO) << "a miss leaves the value alone";
}

}  // namespace
