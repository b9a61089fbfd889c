// The source navigator in the main window: its topics, what a click on a
// title does, what it keeps for the next window and where a request for a
// list leads.

#include <gtest/gtest.h>

#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

TEST_F(SourceNavigator, TheModesTopicsStandInTheirOrderWithTheFolderTopicOpen) {
  OpenShown();
  ASSERT_NE(Navigator(), nullptr);
  EXPECT_EQ(TopicIds(), (std::vector<int>{100, 25, 21, 20}));
  EXPECT_EQ(OpenTopics(), (std::vector<int>{100}));
  EXPECT_NE(window_->GetListbox(2957), nullptr);
  EXPECT_EQ(window_->GetListbox(2958), nullptr) << "a closed topic shows no list";
}

}  // namespace
}  // namespace navigator_test
