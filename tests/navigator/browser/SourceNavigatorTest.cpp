// The source navigator in the main window: its topics, what a click on a
// title does, what it keeps for the next window and where a request for a
// list leads.

#include <gtest/gtest.h>

#include "browser/lists/CTessoBaseListbox.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

TEST_F(SourceNavigator, TheModesTopicsStandInTheirOrderWithTheFolderTopicOpen) {
  OpenShown();
  ASSERT_NE(Navigator(), nullptr);
  EXPECT_EQ(TopicIds(), (std::vector<int>{100, 25, 21, 20, 23}));
  EXPECT_EQ(OpenTopics(), (std::vector<int>{100}));
  EXPECT_NE(window_->GetListbox(2957), nullptr);
  EXPECT_EQ(window_->GetListbox(2958), nullptr) << "a closed topic shows no list";
}

TEST_F(SourceNavigator, AClickOnATitleOpensItsTopicAloneAndTheWindowShowsItsList) {
  OpenShown();
  ClickTitle(21);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{21}; }))
      << "open: " << ::testing::PrintToString(OpenTopics());
  CRV_RVTLCBaseListbox* calendar = window_->GetListbox(2958);
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->GetSafeHwnd() && calendar->IsWindowVisible());
  auto* days = dynamic_cast<CTessoBaseListbox*>(calendar);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->GetMediaKinds(), std::vector<UINT>{3}) << "the calendar takes dropped pictures only";
  EXPECT_EQ(window_->GetListbox(2957), nullptr) << "the folder topic closed";
  EXPECT_EQ(GetLastNavigatorTopic(), 2958);
  EXPECT_NE(window_->GetListbox(2950), nullptr) << "the explorer stays beside the navigator";
}

// Slow, about 10 s on two processors under the sanitizers: the whole main window is made twice.
TEST_F(SourceNavigator, TopicStatesAndTheElementAreKeptForTheNextWindow) {
  OpenShown();
  ClickTitle(21);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{21}; }));
  window_->DestroyWindow();
  EXPECT_EQ(host_.written["DBMenu/expanded0"], 0);
  EXPECT_EQ(host_.written["DBMenu/expanded2"], 1);
  EXPECT_EQ(host_.written["WendalSourceNavigator/LastOpenElement"], 34267);
  host_.readsBack = true;
  OpenShown();
  EXPECT_EQ(OpenTopics(), (std::vector<int>{21}));
  EXPECT_NE(window_->GetListbox(2958), nullptr);
}

}  // namespace
}  // namespace navigator_test
