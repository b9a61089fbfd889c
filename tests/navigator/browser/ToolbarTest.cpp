// The tool bars above the navigator's pages in the running main window:
// each topic's tool bar is connected to its page and carries its buttons;
// the buttons act on the page's list; a tool bar without a page of its
// class does nothing.

#include <gtest/gtest.h>

#include "app/mode/CAppModeMgr.h"
#include "browser/calendar/CCalendarListBox.h"
#include "browser/database/CDBTrees.h"
#include "browser/folders/CFolderListBox.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "navigator/pages/CNavigatorToolbars.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

class Toolbars : public SourceNavigator {
 protected:
  // Null when the menu lacks the topic or its item is of another class.
  CNavigatorMenuItem* Item(int topicId) {
    return Menu() ? dynamic_cast<CNavigatorMenuItem*>(Menu()->FindItem(topicId)) : nullptr;
  }
  // A click on an open title would close it.
  void OpenTopic(int topicId) {
    // Topic 100 is open when the window first shows, so OpenTopic(100) sends no click then and
    // goes straight to the wait.
    if (OpenTopics() != std::vector<int>{topicId}) ClickTitle(topicId);
    ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{topicId}; }))
        << "open: " << ::testing::PrintToString(OpenTopics());
  }
  // With a zero notification code and no control handle this has the form of a menu command.
  // SendMessage returns after the tool bar has handled it, so the effect can be checked on the
  // next line.
  static void Press(CDialog* toolbar, UINT id) { toolbar->SendMessage(WM_COMMAND, id, 0); }
};

// Slow, about 15 s on two processors under the sanitizers: every topic's page is opened in the
// whole main window.
TEST_F(Toolbars, EachTopicShowsItsToolbarOnItsPageWithItsButtons) {
  OpenShown();
  struct Case {
    int topic;
    std::vector<UINT> buttons;
  };
  // Id 5220 is on three of these tool bars but not on the calendar's, which is why ToolbarsAlone
  // can use it as a command that tool bar passes on.
  const Case cases[] = {
      {100, {5296, 5295, 5220, 5221, 5222, 5223}},
      {25, {5296, 5295, 5220, 5221, 5222}},
      {21, {5296, 5315, 5254}},
      {20, {5296, 5295, 5220, 5221, 5222, 5610}},
  };
  for (const Case& c : cases) {
    OpenTopic(c.topic);
    CNavigatorMenuItem* item = Item(c.topic);
    ASSERT_NE(item, nullptr) << c.topic;
    CDialog* toolbar = item->GetHeader();
    // IsWindowVisible also needs visible parents, so this depends on OpenShown() and on the topic
    // being open.
    ASSERT_TRUE(toolbar && toolbar->GetSafeHwnd() && toolbar->IsWindowVisible()) << c.topic;
    for (UINT id : c.buttons) EXPECT_NE(toolbar->GetDlgItem(static_cast<int>(id)), nullptr) << c.topic << " " << id;
  }
  // Topic 20 is the open one by now, so these three items are closed: they must still have their
  // tool bars and the connection to their pages.
  auto* folders = dynamic_cast<CKDTExplorerToolbarDlg*>(Item(100)->GetHeader());
  auto* photoFolders = dynamic_cast<CKDTMyVuvoFoldersToolbarDlg*>(Item(25)->GetHeader());
  auto* calendar = dynamic_cast<CKDTCalendarToolbarDlg*>(Item(21)->GetHeader());
  ASSERT_TRUE(folders && photoFolders && calendar);
  EXPECT_EQ(folders->GetConnectedPage(), Item(100)->GetPage());
  EXPECT_EQ(photoFolders->GetConnectedPage(), Item(25)->GetPage());
  EXPECT_EQ(calendar->GetConnectedPage(), Item(21)->GetPage());
}

TEST_F(Toolbars, TheCalendarsButtonsCollapseAndExpandEveryDate) {
  OpenShown();
  OpenTopic(21);
  auto* days = dynamic_cast<CCalendarListBox*>(window_->GetListbox(2958));
  ASSERT_NE(days, nullptr);
  SYSTEMTIME date{};
  date.wYear = 2024;
  date.wMonth = 5;
  date.wDay = 17;
  // The tree needs a date so that there is a top-level row, the year, with something below it to
  // expand. Asking for the first child of null gives that row.
  ASSERT_NE(days->AddDate(date, 1), nullptr);
  CRV_RVTLCViewItem* year = days->GetFirstChildItem(nullptr);
  ASSERT_NE(year, nullptr);
  CRV_RVTLCView* view = days->GetView();
  ASSERT_NE(view, nullptr);
  CDialog* toolbar = Item(21)->GetHeader();
  // Expand, collapse, expand: the row changes state between the checks, so a press that did
  // nothing would fail at least one of them.
  Press(toolbar, CKDTCalendarToolbarDlg::kExpandButton);
  EXPECT_TRUE(view->IsExpanded(year));
  Press(toolbar, CKDTCalendarToolbarDlg::kCollapseButton);
  EXPECT_FALSE(view->IsExpanded(year));
  Press(toolbar, CCalendarListBox::kExpandAllCommand);
  EXPECT_TRUE(view->IsExpanded(year)) << "the list menu's command does the same";
}

TEST_F(Toolbars, ASortChosenOnThePhotoFoldersToolbarSortsTheirList) {
  OpenShown();
  OpenTopic(25);
  auto* folders = dynamic_cast<CFolderListBox*>(window_->GetListbox(2959));
  ASSERT_NE(folders, nullptr);
  CDialog* toolbar = Item(25)->GetHeader();
  struct Case {
    UINT command;
    int column;
  };
  // Two different columns in turn: if the second press did nothing, the list would still be sorted
  // by size and the path row would fail.
  for (const Case& c : {Case{CFolderListBox::kSortSizeCommand, CTessoBaseListbox::kSortSize},
                        Case{CFolderListBox::kSortPathCommand, CTessoBaseListbox::kSortPath}}) {
    Press(toolbar, c.command);
    EXPECT_EQ(folders->GetSortColumn(), c.column) << c.command;
  }
}

TEST_F(Toolbars, ExpertModeAddsTheDatabaseTopicWithItsTreeAndNoToolbar) {
  OpenShown();
  ASSERT_TRUE(CAppModeMgr::HasInstance()) << "the window made the mode manager";
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  ASSERT_EQ(modes->GetMode(), eAppModeEasy);
  // The mode manager is reached through a static accessor, not owned by the test. The destructor
  // puts easy mode back even when an ASSERT leaves the body early, and it runs before TearDown,
  // while the window still exists.
  struct Restore {
    CAppModeMgr* modes;
    ~Restore() { modes->SetMode(eAppModeEasy); }
  } restore{modes};
  modes->SetMode(eAppModeExpert);
  Pump();
  // Expert mode adds 22, 24 and 26 to the five easy topics. Topic 22 lands between 20 and 23, so
  // new topics take their place in the order and are not simply appended.
  ASSERT_EQ(TopicIds(), (std::vector<int>{100, 25, 21, 20, 22, 23, 24, 26})) << "the preview comes last";
  OpenTopic(22);
  auto* tree = dynamic_cast<CDBTreeLB_Classic*>(Menu()->GetListbox(2954));
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->GetSafeHwnd() && tree->IsWindowVisible());
  EXPECT_EQ(tree->GetMediaKinds(), (std::vector<UINT>{3, 4}));
  EXPECT_EQ(Item(22)->GetHeader(), nullptr);
}

// The dialogs are constructed but no window is created for them, so the commands go straight to
// OnCommand.
TEST(ToolbarsAlone, WithoutAPageOfTheirClassTheButtonsDoNothing) {
  CCalendarDlg calendar;
  CKDTMyVuvoFoldersToolbarDlg photoFolders;
  CKDTCalendarToolbarDlg days;
  // Two ways to end up without a page: one tool bar is offered a page of the wrong class, the
  // other is given null.
  photoFolders.Connect(&calendar);
  days.Connect(nullptr);
  EXPECT_EQ(photoFolders.GetConnectedPage(), nullptr) << "a page of another class connects none";
  EXPECT_EQ(photoFolders.GetPageList(), nullptr);
  for (UINT id : {5296u, 5295u, 5220u, 5221u, 5222u, 34290u, 34292u, 34291u})
    EXPECT_TRUE(photoFolders.OnCommand(id, 0)) << "handled, and nothing to act on: " << id;
  for (UINT id : {5296u, 5315u, 5254u}) EXPECT_TRUE(days.OnCommand(id, 0)) << id;
  EXPECT_FALSE(days.OnCommand(5220, 0)) << "a command it does not know goes on";
}

}  // namespace
}  // namespace navigator_test
