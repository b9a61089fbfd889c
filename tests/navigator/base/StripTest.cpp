// The navigator's header and footer strips: skinned dialogs of the id they
// are given; Escape closes neither the header nor a navigator, but the
// footer keeps the dialogs' own handling.

#include <gtest/gtest.h>

#include "navigator/base/CNavigatorFooter.h"
#include "navigator/base/CNavigatorHeader.h"

namespace {

TEST(NavigatorStrips, TakeTheirDialogIdAndOnlyTheHeaderIgnoresEscape) {
  CNavigatorHeader header(32523, nullptr);
  CNavigatorFooter footer(1234, nullptr);
  EXPECT_EQ(header.GetDialogId(), 32523u);
  EXPECT_EQ(footer.GetDialogId(), 1234u);
  EXPECT_FALSE(header.CloseOnEscape());
  EXPECT_TRUE(footer.CloseOnEscape());
}

}  // namespace
