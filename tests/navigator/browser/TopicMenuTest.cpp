// The browser's topic menu inside the running main window: which topic a
// request for a list opens, stepping through the topics, the animation
// switch and the removal of every topic.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/mode/CAppModeMgr.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "navigator/browser/CExplorerSourceNavi.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "video/preview/CVideoPreviewDlg.h"
#include "navigator/menu/NavigatorMenuValues.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

class TopicMenu : public SourceNavigator {
 protected:
  void TearDown() override {
    NavigatorNoAnimationSetting().SetValue(FALSE);
    SourceNavigator::TearDown();
  }
  // Opens exactly `topics` and lets the panel settle.
  void OpenOnly(const std::vector<int>& topics) {
    for (CNavigatorMenuItemBase* item : Menu()->GetItems()) {
      const bool open = std::find(topics.begin(), topics.end(), item->GetTopicId()) != topics.end();
      if (open != item->IsOpen()) open ? item->Open(true) : item->Close(true);
    }
    Pump();
    ASSERT_EQ(OpenTopics(), topics);
  }
};

// Slow, about 20 s on two processors under the sanitizers: every row opens and closes topics in the
// whole main window, which lays out and paints each time.
TEST_F(TopicMenu, ARequestForAListOpensTheTopicThatShowsItOrChangesNothing) {
  OpenShown();
  struct Case {
    const char* what;
    std::vector<int> before;
    int listId, kind;
    std::vector<int> after;
    bool answersList;
  };
  const Case cases[] = {
      {"the folder tree opens the folder topic alone", {21}, 2957, 0, {100}, true},
      {"the categories open their topic alone", {100}, 2956, 0, {20}, true},
      {"kind 7 leaves the open topics", {21}, 2956, 7, {21}, false},
      {"kind 7 with none open opens nothing", {}, 2956, 7, {}, false},
      {"the database list of kind 5 opens nothing", {21}, 2954, 5, {21}, false},
      {"the database list of kind 1 opens nothing", {21}, 2954, 1, {21}, false},
      {"the albums list opens the albums topic alone", {21}, 2963, 0, {23}, true},
      {"list 2966 names no topic and closes nothing", {25}, 2966, 0, {25}, false},
  };
  for (const Case& c : cases) {
    OpenOnly(c.before);
    CRV_RVTLCBaseListbox* answer = Menu()->ActivateList(c.listId, c.kind, 1);
    Pump();
    EXPECT_EQ(OpenTopics(), c.after) << c.what;
    EXPECT_EQ(answer != nullptr, c.answersList) << c.what;
    EXPECT_EQ(answer, Menu()->GetListbox(c.listId)) << c.what;
  }
}

// Slow, about 25 s on two processors under the sanitizers: every row opens and closes topics in the
// whole main window, which lays out and paints each time.
TEST_F(TopicMenu, OpeningTheNextOrPreviousTopicWrapsAtTheEnds) {
  OpenShown();
  struct Case {
    std::vector<int> before;
    int direction;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{100}, 1, {25}}, {{20}, 1, {23}}, {{23}, 1, {100}}, {{100}, 0, {23}}, {{21}, 0, {25}}, {{}, 1, {100}},
      {{}, 0, {23}},
  };
  for (const Case& c : cases) {
    OpenOnly(c.before);
    Menu()->OpenAdjacentTopic(c.direction);
    Pump();
    EXPECT_EQ(OpenTopics(), c.after) << ::testing::PrintToString(c.before) << " direction " << c.direction;
  }
}

TEST_F(TopicMenu, WithOneTopicSteppingForwardClosesAndReopensIt) {
  OpenShown();
  CKDTDBNaviMenu* menu = Menu();
  while (menu->GetItems().size() > 1) menu->RemoveTopic(menu->GetItems().back()->GetTopic());
  ASSERT_EQ(TopicIds(), std::vector<int>{100});
  menu->OpenAdjacentTopic(1);
  Pump();
  EXPECT_EQ(OpenTopics(), std::vector<int>{100});
}

TEST_F(TopicMenu, NoAnimationTakesEffectWhenItChanges) {
  OpenShown();
  CKDTDBNaviMenu* menu = Menu();
  const int animation = CNavigatorMenu::kAnimationFlags;
  EXPECT_EQ(menu->GetOptionRecord().GetFlags() & animation, animation);
  NavigatorNoAnimationSetting().SetValue(TRUE);
  EXPECT_EQ(menu->GetOptionRecord().GetFlags() & animation, 0);
  // Without animation a topic takes its place at once, before any tick of
  // the panel's timer.
  OpenOnly({100});
  CRV_AssistantTopic* calendar = menu->FindItem(21)->GetTopic();
  menu->OpenTopic(21, false);
  RECT r{};
  calendar->GetClientRect(&r);
  EXPECT_EQ(r.bottom - r.top, calendar->GetOpenExtent());
  NavigatorNoAnimationSetting().SetValue(FALSE);
  EXPECT_EQ(menu->GetOptionRecord().GetFlags() & animation, animation);
}

TEST_F(TopicMenu, RemovingAllTopicsDeletesEveryItem) {
  OpenShown();
  CKDTDBNaviMenu* menu = Menu();
  menu->RemoveAllTopics();
  EXPECT_TRUE(menu->GetItems().empty());
  EXPECT_EQ(menu->GetTopicCount(), 0);
  EXPECT_EQ(window_->GetListbox(2957), nullptr);
}

// Expert mode's preview topic: its page's monitor is the navigator's
// preview window once the topic is open, and the topic takes the height
// the page asks for at the menu's width.
TEST_F(TopicMenu, ThePreviewTopicOffersItsMonitorAndTheHeightItsPageAsks) {
  OpenShown();
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  struct Restore {
    CAppModeMgr* modes;
    ~Restore() { modes->SetMode(eAppModeEasy); }
  } restore{modes};
  modes->SetMode(eAppModeExpert);
  Pump();
  CExplorerSourceNavi* navigator = Navigator();
  ASSERT_NE(navigator, nullptr);
  EXPECT_FALSE(navigator->IsPreviewTopicOpen());
  ClickTitle(CDBNaviMenu::kPreviewTopic);
  ASSERT_TRUE(PumpUntil([&] { return navigator->IsPreviewTopicOpen(); }));
  auto* item = dynamic_cast<CNavigatorMenuItem*>(Menu()->FindItem(CDBNaviMenu::kPreviewTopic));
  ASSERT_NE(item, nullptr);
  auto* page = dynamic_cast<CVideoPreviewDlg*>(item->GetPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetSafeHwnd());
  EXPECT_EQ(navigator->GetPreviewWindow(), &page->GetMonitor());
  EXPECT_TRUE(page->GetMonitor().IsWindowVisible());
  RECT client{};
  Menu()->GetClientRect(&client);
  Menu()->SendMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  Pump();
  const int preferred = page->GetPreferredHeight(client.right, client.bottom);
  ASSERT_GT(preferred, 0);
  EXPECT_EQ(item->GetTopic()->GetOpenExtent(), preferred);
}

}  // namespace
}  // namespace navigator_test
