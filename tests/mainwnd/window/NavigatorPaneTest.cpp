// The navigator pane of the main window with the program's own lists on the
// headless display and a real database: each topic shows its list in the
// pane at the left while the explorer keeps the list area, and a selection
// in the desktop tree, the categories or the calendar browses the explorer
// list.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/calendar/CCalendarListBox.h"
#include "browser/categories/CCategoryListbox.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVCalendarItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/stores/CBFISimple.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "mainwnd/window/CNavigatorPane.h"
#include "mediadb/scan/MediascanProgress.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/PathConversion.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WaitUntil.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;

// Nobody answers a message box in a test.
class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

SYSTEMTIME Day(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = 12;
  return t;
}

RECT WindowRectOf(CWnd& window) {
  RECT rect{};
  window.GetWindowRect(&rect);
  return rect;
}

class NavigatorPane : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    fs::create_directories(dir_.path() / "photos" / "sub");
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("photos/a.jpg")});
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("photos/sub/b.jpg")});
    CExplorerStartFolder::Set((Drive("photos") + "\\").c_str());
    RegisterBrowserLists();
  }
  void TearDown() override {
    MainWindow::TearDown();
    UnregisterBrowserLists();
    CExplorerStartFolder::Reset();
    // The lists' icons and fonts are kept for the process.
    ReleaseItemResources();
  }
  // The window as the user sees it: the database lists fill only when
  // they can be seen.
  void OpenShown() {
    Open();
    window_->ShowWindow(SW_SHOW);
  }
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // A click on a topic's button as the mouse makes it: the skinned button
  // posts its command, which runs with the messages waiting.
  void Click(UINT command) {
    CRV_UniButton* button = window_->GetNavigatorPane().GetTopicButton(command);
    ASSERT_NE(button, nullptr);
    const LPARAM inside = MAKELPARAM(4, 4);
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    button->SendMessage(WM_LBUTTONUP, 0, inside);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // Runs the window's messages until `done` holds.
  bool PumpUntil(const std::function<bool()>& done) {
    return lumira::test::WaitUntil([&] {
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      return done();
    });
  }
  // A press of the left button on the item, as the list's control reports it.
  static void Press(CRV_RVTLCBaseListbox* list, CRV_RVTLCViewItem* item) {
    RECT rect{};
    ASSERT_TRUE(list->GetView()->GetItemRect(item, &rect));
    list->SelectAll(false);
    list->OnButtonDown(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, item);
  }
  CExplorerListBox* Explorer() { return dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950)); }
  std::string Drive(const char* name) { return platform::ToDrivePath(dir_.file(name)); }
  // The file names the explorer shows, sorted.
  std::set<std::string> ExplorerNames() {
    std::set<std::string> names;
    CExplorerListBox* explorer = Explorer();
    for (CRV_RVTLCViewItem* i = explorer->GetFirstChildItem(nullptr); i; i = explorer->GetNextSiblingItem(i))
      names.insert(i->text);
    return names;
  }
  void AddPicture(const std::string& name, const SYSTEMTIME& taken) {
    mediadb::test::Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/" + name), record.get());
    record->SetDate(taken);
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }

  SilentMessageBoxes boxes_;
  mediadb::test::MediaDbTestEnv env_;
};

TEST_F(NavigatorPane, EachTopicShowsItsListInThePaneAndTheExplorerKeepsTheListArea) {
  OpenShown();
  CNavigatorPane& pane = window_->GetNavigatorPane();
  ASSERT_TRUE(pane.IsShown()) << "shown from the start";
  EXPECT_EQ(pane.GetCurrentListId(), 2957) << "the first start opens the desktop tree";
  // The pane and the list area share what the list area alone had.
  const RECT whole{WindowRectOf(pane).left, WindowRectOf(pane).top, WindowRectOf(window_->GetSplitterFrame()).right,
                   WindowRectOf(pane).bottom};
  const int buttonsBottom = WindowRectOf(*pane.GetTopicButton(CTessoGUI_Vistorb::kExplorerTopic)).bottom;
  CRV_RVTLCBaseListbox* explorer = window_->GetListbox(2950);
  ASSERT_NE(explorer, nullptr);

  const struct {
    std::function<void()> show;
    int listId;
    bool (*isRightKind)(CRV_RVTLCBaseListbox*);
  } topics[] = {
      {[this] { Command(CTessoGUI_Vistorb::kCalendarTopic); }, 2958,
       [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CCalendarListBox*>(l) != nullptr; }},
      {[this] { Command(CTessoGUI_Vistorb::kCategoriesTopic); }, 2956,
       [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CCategoryListbox*>(l) != nullptr; }},
      {[this] { window_->ShowFolderList(); }, 2959,
       [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CFolderListBox*>(l) != nullptr; }},
      {[this] { Command(CTessoGUI_Vistorb::kExplorerTopic); }, 2957,
       [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CDesktopTreeListBox*>(l) != nullptr; }},
  };
  for (const auto& topic : topics) {
    topic.show();
    EXPECT_TRUE(pane.IsShown()) << topic.listId;
    EXPECT_EQ(pane.GetCurrentListId(), topic.listId);
    EXPECT_EQ(GetLastNavigatorTopic(), topic.listId);
    CRV_RVTLCBaseListbox* list = window_->GetListbox(topic.listId);
    ASSERT_NE(list, nullptr) << topic.listId;
    EXPECT_TRUE(topic.isRightKind(list)) << topic.listId;
    EXPECT_EQ(list->GetParent()->GetSafeHwnd(), pane.GetSafeHwnd()) << topic.listId;
    EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950) << topic.listId;
    EXPECT_EQ(window_->GetListbox(2950), explorer) << "the explorer stays the same list";

    // The pane takes the left of the area, the list area keeps the rest,
    // and the shown list covers the pane below its buttons.
    const RECT left = WindowRectOf(pane), right = WindowRectOf(window_->GetSplitterFrame());
    EXPECT_EQ(left.left, whole.left) << topic.listId;
    EXPECT_GT(left.right, left.left) << topic.listId;
    EXPECT_EQ(right.left, left.right) << topic.listId;
    EXPECT_EQ(right.right, whole.right) << topic.listId;
    EXPECT_EQ(left.top, whole.top);
    EXPECT_EQ(left.bottom, whole.bottom);
    const RECT shown = WindowRectOf(*list->GetControlWindow());
    EXPECT_EQ(shown.left, left.left) << topic.listId;
    EXPECT_EQ(shown.right, left.right) << topic.listId;
    EXPECT_EQ(shown.top, buttonsBottom) << topic.listId;
    EXPECT_EQ(shown.bottom, left.bottom) << topic.listId;
    EXPECT_TRUE(list->GetControlWindow()->IsWindowVisible()) << topic.listId;
  }
  for (int id : {2950, 2956, 2957, 2958, 2959}) EXPECT_NE(window_->GetListbox(id), nullptr) << "still found: " << id;
  EXPECT_FALSE(window_->GetListbox(2958)->GetControlWindow()->IsWindowVisible()) << "one list at a time";
}

// The jobs list's command names it the active list and the last topic; the
// photo manager has no jobs list, so the explorer stays where it was.
TEST_F(NavigatorPane, TheJobsListCommandMakesItTheLastTopic) {
  OpenShown();
  CRV_RVTLCBaseListbox* explorer = window_->GetListbox(2950);
  ASSERT_NE(explorer, nullptr);
  Command(CTessoGUI_Vistorb::kList2961Topic);
  EXPECT_EQ(GetLastNavigatorTopic(), 2961);
  EXPECT_EQ(window_->GetListbox(2961), nullptr);
  EXPECT_EQ(window_->GetListbox(2950), explorer);
  EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950);
  EXPECT_TRUE(IsWindow(window_->GetSafeHwnd()));
}

// A click on a topic's button as the user makes it: the button sends its
// command through the pane to the window.
TEST_F(NavigatorPane, EachButtonOpensItsTopicAndOnlyTheOpenTopicsButtonIsChecked) {
  OpenShown();
  CNavigatorPane& pane = window_->GetNavigatorPane();
  const struct {
    UINT command;
    int listId;
    const char* title;
  } buttons[] = {
      {CTessoGUI_Vistorb::kCalendarTopic, 2958, "Calendar"},
      {CTessoGUI_Vistorb::kFolderListTopic, 2959, "Folders"},
      {CTessoGUI_Vistorb::kCategoriesTopic, 2956, "Categories"},
      {CTessoGUI_Vistorb::kExplorerTopic, 2957, "Explorer"},
  };
  const RECT paneRect = WindowRectOf(pane);
  for (const auto& b : buttons) {
    CRV_UniButton* button = pane.GetTopicButton(b.command);
    ASSERT_NE(button, nullptr) << b.title;
    CString title;
    button->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), b.title);
    const RECT place = WindowRectOf(*button);
    EXPECT_EQ(place.top, paneRect.top) << b.title << " lies in the top row";
    EXPECT_GT(place.right, place.left) << b.title;
    EXPECT_TRUE(button->IsWindowVisible()) << b.title;
  }
  EXPECT_EQ(pane.GetTopicButton(CTessoGUI_Vistorb::kExplorerTopic)->GetCheck(), BST_CHECKED) << "open at start";

  for (const auto& b : buttons) {
    Click(b.command);
    EXPECT_EQ(pane.GetCurrentListId(), b.listId) << b.title;
    EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950) << b.title;
    CRV_RVTLCBaseListbox* list = window_->GetListbox(b.listId);
    ASSERT_NE(list, nullptr) << b.title;
    EXPECT_TRUE(list->GetControlWindow()->IsWindowVisible()) << b.title;
    EXPECT_EQ(host_.written["Navigator/LastTopic"], b.listId) << b.title;
    for (const auto& other : buttons) {
      const int expected = static_cast<int>(other.command == b.command ? BST_CHECKED : BST_UNCHECKED);
      EXPECT_EQ(pane.GetTopicButton(other.command)->GetCheck(), expected) << other.title << " after " << b.title;
    }
    // A second click leaves the topic open and its button checked.
    Click(b.command);
    EXPECT_EQ(pane.GetCurrentListId(), b.listId) << b.title;
    EXPECT_EQ(pane.GetTopicButton(b.command)->GetCheck(), BST_CHECKED) << b.title;
  }
  // The same topics run from a menu or a shortcut check their buttons too.
  Command(CTessoGUI_Vistorb::kCalendarTopic);
  EXPECT_EQ(pane.GetTopicButton(CTessoGUI_Vistorb::kCalendarTopic)->GetCheck(), BST_CHECKED);
  EXPECT_EQ(pane.GetTopicButton(CTessoGUI_Vistorb::kExplorerTopic)->GetCheck(), BST_UNCHECKED);
}

TEST_F(NavigatorPane, TheWindowOpensWithTheTopicTheUserHadOpenLast) {
  host_.readsBack = true;
  OpenShown();
  Click(CTessoGUI_Vistorb::kCalendarTopic);
  window_->DestroyWindow();

  // A value the user's settings file may hold that names no topic opens
  // the first start's topic.
  const struct {
    bool set;
    int stored;
    int opened;
    UINT checked;
  } cases[] = {
      {false, 0, 2958, CTessoGUI_Vistorb::kCalendarTopic},     // as the click left it
      {true, 2959, 2959, CTessoGUI_Vistorb::kFolderListTopic},
      {true, 2956, 2956, CTessoGUI_Vistorb::kCategoriesTopic},
      {true, 2950, 2957, CTessoGUI_Vistorb::kExplorerTopic},  // a list but no topic
      {true, -7, 2957, CTessoGUI_Vistorb::kExplorerTopic},
  };
  for (const auto& c : cases) {
    if (c.set) host_.written["Navigator/LastTopic"] = c.stored;
    OpenShown();
    CNavigatorPane& pane = window_->GetNavigatorPane();
    EXPECT_TRUE(pane.IsShown()) << c.stored;
    EXPECT_EQ(pane.GetCurrentListId(), c.opened) << c.stored;
    ASSERT_NE(window_->GetListbox(c.opened), nullptr) << c.stored;
    EXPECT_TRUE(window_->GetListbox(c.opened)->GetControlWindow()->IsWindowVisible()) << c.stored;
    for (UINT command : {CTessoGUI_Vistorb::kExplorerTopic, CTessoGUI_Vistorb::kCategoriesTopic,
                         CTessoGUI_Vistorb::kCalendarTopic, CTessoGUI_Vistorb::kFolderListTopic})
      EXPECT_EQ(pane.GetTopicButton(command)->GetCheck(), command == c.checked ? BST_CHECKED : BST_UNCHECKED)
          << command << " for " << c.stored;
    window_->DestroyWindow();
  }
}

TEST(NavigatorPaneWidth, TheSettingIsKeptWithinItsBounds) {
  const struct {
    int setting;
    int available;
    int width;
  } cases[] = {
      {300, 1000, 300},  // as set
      {40, 1000, 120},   // never narrower than the minimum
      {700, 1000, 500},  // never more than half of the area
      {260, 100, 50},    // a small window: half of it
      {260, 0, 0},       // nothing to share
  };
  for (const auto& c : cases)
    EXPECT_EQ(CNavigatorPane::WidthFor(c.setting, c.available), c.width) << c.setting << " of " << c.available;
}

TEST_F(NavigatorPane, ADesktopTreeSelectionBrowsesTheExplorerThere) {
  OpenShown();
  Command(CTessoGUI_Vistorb::kExplorerTopic);
  auto* tree = dynamic_cast<CDesktopTreeListBox*>(window_->GetListbox(2957));
  ASSERT_NE(tree, nullptr);
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  // The tree opens the way to both folders.
  for (const char* folder : {"photos/sub", "photos"}) {
    auto* way = new CBFISimple(2957, (Drive(folder) + "\\").c_str());
    way->AddRef();
    ASSERT_TRUE(tree->BrowseTo(way)) << folder;
    way->Release();
  }
  const struct {
    const char* folder;
    const char* file;
  } selections[] = {{"photos/sub", "photos/sub/b.jpg"}, {"photos", "photos/a.jpg"}};
  for (const auto& s : selections) {
    CRV_RVTLCViewItem* node = tree->FindItemByPath(Drive(s.folder).c_str(), nullptr);
    ASSERT_NE(node, nullptr) << s.folder;
    Press(tree, node);
    EXPECT_STREQ(explorer->GetCurrentPath().TrimRight('\\').GetString(), Drive(s.folder).c_str());
    EXPECT_NE(explorer->FindItemByPath(Drive(s.file).c_str(), nullptr), nullptr) << s.file;
  }
}

TEST_F(NavigatorPane, ACalendarSelectionShowsThePicturesOfThatPeriodInTheExplorer) {
  AddPicture("may3.jpg", Day(2007, 5, 3));
  AddPicture("may20.jpg", Day(2007, 5, 20));
  AddPicture("june.jpg", Day(2007, 6, 1));
  OpenShown();
  Command(CTessoGUI_Vistorb::kCalendarTopic);
  auto* calendar = dynamic_cast<CCalendarListBox*>(window_->GetListbox(2958));
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return calendar->GetFirstChildItem(nullptr) != nullptr; }))
      << "the calendar fills once it is shown";
  calendar->ExecuteMenuCommand(CCalendarListBox::kExpandAllCommand);
  auto entry = [&](int month, int day) -> CRV_RVTLCViewItem* {
    for (CRV_RVTLCViewItem* i = calendar->GetFirstChildItem(nullptr); i; i = calendar->GetNextItem(i)) {
      auto* e = dynamic_cast<CYVCalendarItem*>(i);
      if (e && e->GetDate().wMonth == month && e->GetPeriodType() == (day ? CYVCalendarItem::kDay : CYVCalendarItem::kMonth) &&
          (!day || e->GetDate().wDay == day))
        return i;
    }
    return nullptr;
  };

  const struct {
    int month;
    int day;
    std::set<std::string> shown;
  } cases[] = {
      {5, 3, {"may3.jpg"}},
      {5, 0, {"may20.jpg", "may3.jpg"}},
      {6, 1, {"june.jpg"}},
  };
  for (const auto& c : cases) {
    CRV_RVTLCViewItem* item = entry(c.month, c.day);
    ASSERT_NE(item, nullptr) << c.month << "/" << c.day;
    Press(calendar, item);
    EXPECT_EQ(ExplorerNames(), c.shown) << c.month << "/" << c.day;
  }
  EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950);
}

TEST_F(NavigatorPane, ACategoryChoiceShowsTheCategorysFilesInTheExplorer) {
  AddPicture("holiday.jpg", Day(2007, 5, 3));
  AddPicture("other.jpg", Day(2007, 5, 4));
  DbRef<rvdba::IRVDBCategory> holiday, beach;
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Holiday", nullptr, nullptr, holiday.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(holiday->AssignFile(env_.File("mnt/disk", "D:", "Pictures/holiday.jpg").c_str(), nullptr), rvdba::RVDB_OK);
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Beach", nullptr, nullptr, beach.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(beach->AssignFile(env_.File("mnt/disk", "D:", "Pictures/other.jpg").c_str(), nullptr), rvdba::RVDB_OK);
  OpenShown();
  Command(CTessoGUI_Vistorb::kCategoriesTopic);
  auto* categories = dynamic_cast<CCategoryListbox*>(window_->GetListbox(2956));
  ASSERT_NE(categories, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    return categories->FindCategoryItem(holiday->GetID(), false) && categories->FindCategoryItem(beach->GetID(), false);
  })) << "the categories fill once they are shown";
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  const std::set<std::string> folder{"a.jpg", "sub"};

  // The lists post the list id in wParam; the category page and the
  // message table name it in lParam. Only the category list's count, and
  // only a chosen category has files to show.
  rvdba::IRVDBCategory* const none = nullptr;
  const struct {
    const char* what;
    rvdba::IRVDBCategory* chosen;
    WPARAM wParam;
    LPARAM lParam;
    std::set<std::string> shown;
  } cases[] = {
      {"a list names itself", holiday.get(), 2956, 0, {"holiday.jpg"}},
      {"the page names the list", holiday.get(), 0, 2956, {"holiday.jpg"}},
      {"another category", beach.get(), 0, 2956, {"other.jpg"}},
      {"no category chosen", none, 0, 2956, folder},
      {"the calendar's check change", holiday.get(), 2958, 0, folder},
      {"the camera list in lParam", holiday.get(), 0, 2955, folder},
      {"no list named", holiday.get(), 0, 0, folder},
  };
  const lumira::test::ScopedEnv debug("LUMIRA_DEBUG", "1");
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    ASSERT_TRUE(explorer->NavigateTo(Drive("photos").c_str(), nullptr));
    ASSERT_EQ(ExplorerNames(), folder);
    categories->SelectAll(false);
    if (c.chosen) categories->SelectItem(categories->FindCategoryItem(c.chosen->GetID(), false), true, false);
    window_->SendMessage(CNavigatorPane::kCheckChangedMessage, c.wParam, c.lParam);
    EXPECT_EQ(ExplorerNames(), c.shown) << c.what;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("is not built"), std::string::npos);
  categories->SelectAll(false);
  categories->SelectItem(categories->FindCategoryItem(holiday->GetID(), false), true, false);

  // A selection in the list counts while the user works in it (it is the
  // active list); a selection made while another list is active does not.
  const struct {
    int activeList;
    std::set<std::string> shown;
  } selections[] = {{2956, {"holiday.jpg"}}, {2950, folder}};
  for (const auto& c : selections) {
    ASSERT_TRUE(explorer->NavigateTo(Drive("photos").c_str(), nullptr));
    controller_->SetActiveListId(c.activeList);
    Press(categories, categories->FindCategoryItem(holiday->GetID(), false));
    EXPECT_EQ(ExplorerNames(), c.shown) << "active " << c.activeList;
  }
}

// Drops, the time display, a list step and a check change reach the
// window from lists; none of them is a reason to scan for new files.
TEST_F(NavigatorPane, ListMessagesStartNoScan) {
  OpenShown();
  ASSERT_EQ(GetMediascanProgressDlg(), nullptr);
  for (UINT message : {0x4DEu, 0x4DFu, 0x4E6u, 0x555u, 0x560u}) {
    window_->SendMessage(message, 0, 0);
    EXPECT_EQ(GetMediascanProgressDlg(), nullptr) << std::hex << message;
  }
  EXPECT_TRUE(IsWindow(window_->GetSafeHwnd()));
}

// The picture views' "next" and "previous" (wParam bit 0) move the active
// list's selection one item, as the arrow keys do; at the end it stays.
TEST_F(NavigatorPane, StepMessagesMoveTheActiveListsSelectionOneItem) {
  lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("photos/c.jpg")});
  OpenShown();
  CExplorerListBox* explorer = Explorer();
  ASSERT_TRUE(explorer->NavigateTo(Drive("photos").c_str(), nullptr));
  controller_->SetActiveListId(2950);
  std::vector<CRV_RVTLCViewItem*> items;
  for (CRV_RVTLCViewItem* i = explorer->GetFirstChildItem(nullptr); i; i = explorer->GetNextSiblingItem(i))
    items.push_back(i);
  ASSERT_EQ(items.size(), 3u) << "sub, a.jpg and c.jpg";
  explorer->SelectAll(false);
  explorer->SelectItem(items[0], true, false);

  const struct {
    WPARAM wParam;
    size_t selected;
  } steps[] = {{0, 1}, {0, 2}, {0, 2}, {1, 1}, {3, 0}, {1, 0}, {2, 1}};
  for (const auto& step : steps) {
    window_->SendMessage(0x555, step.wParam, 0);
    EXPECT_EQ(explorer->GetSelectedItem(), items[step.selected]) << "wParam " << step.wParam;
  }
}

}  // namespace
}  // namespace mainwnd_test
