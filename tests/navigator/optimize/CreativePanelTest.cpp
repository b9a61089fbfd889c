// The external-editing panel inside the photo navigator: the nine tasks
// act as one group, "Start" hands the chosen task to a recording listener
// in the hub's place, and the hub turns a task into the editor's switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/executor/CVazazORShortcutManager.h"
#include "navigator/optimize/CNaviOptiCreativeDlg.h"
#include "tests/navigator/optimize/OptimizeFixture.h"

namespace {

using CreativePanel = CNaviOptiCreativeDlg;
using Menu = CKDTNavigatorMenuOptimize;

// Keeps the tasks in call order, so comparing with a one-element vector catches a missing call and
// a doubled one alike.
class TaskRecorder : public INaviOptiCreativeDlgListener {
 public:
  std::vector<int> tasks;
  void OpenCreativeAssistant(int kind) override { tasks.push_back(kind); }
};

class CreativePanelTest : public optimize_test::OptimizeView {
 protected:
  void SetUp() override {
    OptimizeView::SetUp();
    // A fatal failure or a skip in the base's SetUp only returns from that function, so it has to
    // be asked for here. Going on would use a window that may not exist.
    if (HasFatalFailure() || IsSkipped()) return;
    // Set before the topic opens, because an open topic is expected to have this hub among the
    // panel's listeners.
    IVazazORShortcutManager::s_current = &hub_;
    OpenOptimized();
    SetAppMode(eAppModeExpert);
    Navigator()->GetMenu().OpenTopic(Menu::kCreativeTopic, true);
    Pump();
    panel_ = Navigator()->GetMenu().GetCreativePanel();
    ASSERT_NE(panel_, nullptr);
    ASSERT_NE(panel_->GetSafeHwnd(), nullptr);
    panel_->GetListeners().AddListener(&recorder_);
  }
  void TearDown() override {
    // panel_ is still null when SetUp stopped early. The recorder is taken out before the base
    // closes the window, while the panel can still be reached. The static hub pointer is cleared
    // last, since hub_ ends with the fixture and the pointer would otherwise outlive it.
    if (panel_) panel_->GetListeners().RemoveListener(&recorder_);
    OptimizeView::TearDown();
    IVazazORShortcutManager::s_current = nullptr;
  }
  std::vector<int> Checked() {
    std::vector<int> on;
    // Collects every checked button instead of stopping at the first, so that no check and two
    // checks both differ from the expected single index.
    for (int task = 0; task < CreativePanel::kTaskCount; ++task)
      if (panel_->IsUniButtonItemChecked(static_cast<int>(CreativePanel::TaskButton(task)))) on.push_back(task);
    return on;
  }

  // The real hub, without a picture on show: it is connected, and starts
  // nothing.
  CVazazORShortcutManager hub_{[] { return static_cast<CVideoEngine*>(nullptr); }};
  CreativePanel* panel_ = nullptr;
  TaskRecorder recorder_;
};

TEST_F(CreativePanelTest, StartsWithNoPreselectionAndStartHandsItOn) {
  EXPECT_EQ(panel_->GetTask(), CreativePanel::kNoPreselection);
  // The start state is one of the nine tasks with its own button, not an absence of choice: its
  // index turns up among the checked ones.
  EXPECT_EQ(Checked(), std::vector<int>{CreativePanel::kNoPreselection});
  Press(*panel_, CreativePanel::kStart);
  EXPECT_EQ(recorder_.tasks, std::vector<int>{CreativePanel::kNoPreselection});
}

TEST_F(CreativePanelTest, EachTaskButtonIsCheckedAloneAndStartHandsOnItsIndex) {
  // Every task once, then the checked one again: it stays the one.
  const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 7};
  for (int task : order) {
    recorder_.tasks.clear();
    Press(*panel_, CreativePanel::TaskButton(task));
    EXPECT_TRUE(recorder_.tasks.empty()) << "choosing a task starts nothing: " << task;
    EXPECT_EQ(Checked(), std::vector<int>{task}) << task;
    Press(*panel_, CreativePanel::kStart);
    EXPECT_EQ(recorder_.tasks, std::vector<int>{task}) << task;
  }
}

TEST_F(CreativePanelTest, TheChosenTaskOutlivesClosingTheTopicAndOnlyAnOpenTopicIsConnected) {
  Press(*panel_, CreativePanel::TaskButton(7));
  Menu& menu = Navigator()->GetMenu();
  EXPECT_TRUE(panel_->GetListeners().Contains(&hub_));
  menu.CloseTopic(Menu::kCreativeTopic);
  Pump();
  EXPECT_FALSE(panel_->GetListeners().Contains(&hub_));
  menu.OpenTopic(Menu::kCreativeTopic, true);
  Pump();
  EXPECT_TRUE(panel_->GetListeners().Contains(&hub_));
  // Compares the pointer taken in SetUp with the menu's present one: the checks below and TearDown
  // go on using panel_, so reopening must give the same panel.
  ASSERT_EQ(menu.GetCreativePanel(), panel_);
  EXPECT_EQ(panel_->GetTask(), 7);
  EXPECT_EQ(Checked(), std::vector<int>{7});
}

TEST_F(CreativePanelTest, TheStartButtonNamesTheEditor) {
  CWnd* start = panel_->GetDlgItem(static_cast<int>(CreativePanel::kStart));
  ASSERT_NE(start, nullptr);
  CString caption;
  start->GetWindowText(caption);
  EXPECT_EQ(std::string(caption.GetString()), "Start " + CreativePanel::EditorName());
}

// An empty caption falls back to "Start %s", while a caption without %s stays as it is. Other
// format signs such as %d and the second %s come through literally, so the caption is not treated
// as a printf format.
TEST(CreativeStartCaption, TheEditorsNameTakesTheFirstPlaceholderOnly) {
  const struct {
    const char* caption;
    const char* text;
  } cases[] = {
      {"Start %s", "Start gimp"},
      {"", "Start gimp"},
      {"%s then %s", "gimp then %s"},
      {"Go %d %n", "Go %d %n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CreativePanel::StartCaption(c.caption, "gimp"), c.text) << c.caption;
}

// Tasks 0 to 6 give their index plus one, so task 4 gives "-assi 5". Task 7 breaks the row with
// 13, and task 8 gives no switch. Indexes just outside the range, -1 and 9, give an empty string
// too.
TEST(CreativeAssistantSwitch, TasksMapToTheEditorsAssistantsAndCloningToThirteen) {
  const char* const expected[] = {"-assi 1", "-assi 2", "-assi 3", "-assi 4", "-assi 5",
                                  "-assi 6", "-assi 7", "-assi 13", ""};
  for (int task = 0; task < CreativePanel::kTaskCount; ++task)
    EXPECT_EQ(CVazazORShortcutManager::CreativeAssistantSwitch(task), expected[task]) << task;
  EXPECT_EQ(CVazazORShortcutManager::CreativeAssistantSwitch(-1), "");
  EXPECT_EQ(CVazazORShortcutManager::CreativeAssistantSwitch(9), "");
}

}  // namespace
