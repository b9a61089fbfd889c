/*
 * Checks that a help topic set on one object stays with it, while untouched objects and the class
 * itself report the default.
 */
#include "foundation/config/ICRMHelp.h"

#include <gtest/gtest.h>

namespace {

TEST(ICRMHelp, DefaultTopicAndOwnTopics) {
  ICRMHelp plain, named, other;
  EXPECT_STREQ(plain.GetHelpName(), "PLOVA");
  named.SetHelpName("CheckInternetConnection");
  EXPECT_STREQ(named.GetHelpName(), "CheckInternetConnection");
  EXPECT_STREQ(other.GetHelpName(), "PLOVA");
  EXPECT_STREQ(ICRMHelp::GetDefaultHelpName(), "PLOVA");
}

}  // namespace
