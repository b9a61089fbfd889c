// The list pages' side of the layout designer's protocol: which list box
// they answer for, and that each holds exactly one reference to it.

#include <gtest/gtest.h>

#include "browser/lists/CTessoBaseListbox.h"
#include "platform/user/User.h"
#include "navigator/pages/CCategoryDlg.h"
#include "navigator/pages/CNavigatorPages.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

// The count a new reference gives, less the one it adds: the references
// others hold.
ULONG HeldBy(CTessoBaseListbox* list) {
  const ULONG count = list->AddRef();
  list->Release();
  return count - 1;
}

CWnd* RequestControl(CNavigatorListPage& page, const char* name) {
  CWnd* control = nullptr;
  page.OnCreateUnknownObject(CRV_Sender(), name, RECT{0, 0, 10, 10}, true, &control);
  return control;
}

TEST(ListPage, TwoRequestsForTheControlLeaveOneListHeldOnce) {
  CCalendarDlg page;
  auto* first = dynamic_cast<CTessoBaseListbox*>(RequestControl(page, "LISTBOX"));
  ASSERT_NE(first, nullptr);
  first->AddRef();  // the test's own, to see the page let go of it
  auto* second = dynamic_cast<CTessoBaseListbox*>(RequestControl(page, "LISTBOX"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(HeldBy(first), 1u) << "only the test still holds the first list";
  EXPECT_EQ(HeldBy(second), 1u);
  first->Release();
  EXPECT_EQ(page.GetListbox(2958), second);
}

TEST(ListPage, EachPageAnswersForItsOwnListOnly) {
  CCalendarDlg calendar;
  CExplorerDlg folders;
  CDatabaseDlg database;
  CMyVuvoFoldersDlg photoFolders;
  CCategoryDlg categories;
  RequestControl(calendar, "LISTBOX");
  RequestControl(folders, "LISTBOX");
  RequestControl(database, "LISTBOX");
  struct Case {
    const char* page;
    CNavigatorContent& content;
    int own;
  };
  const Case cases[] = {
      {"calendar", calendar, 2958},
      {"folder tree", folders, 2957},
      {"database tree", database, 2954},
      {"photo folders (made with the page)", photoFolders, 2959},
      {"categories (made with the page)", categories, 2956},
  };
  for (const Case& c : cases) {
    for (int id : {2950, 2954, 2956, 2957, 2958, 2959, 2963}) {
      if (id == c.own)
        EXPECT_NE(c.content.GetListbox(id), nullptr) << c.page;
      else
        EXPECT_EQ(c.content.GetListbox(id), nullptr) << c.page << " asked for " << id;
    }
  }
}

TEST(ListPage, ARequestForAnotherControlOrAPageThatOwnsItsListMakesNone) {
  CCalendarDlg calendar;
  EXPECT_EQ(RequestControl(calendar, "listbox"), nullptr) << "names are compared exactly";
  EXPECT_EQ(calendar.GetListbox(2958), nullptr);
  CMyVuvoFoldersDlg photoFolders;
  CRV_RVTLCBaseListbox* own = photoFolders.GetListbox(2959);
  EXPECT_EQ(RequestControl(photoFolders, "IDC_MYLIST_FOLDER"), nullptr);
  EXPECT_EQ(photoFolders.GetListbox(2959), own);
}

// The configuration a page gives its list box once it has a window.
template <class Page>
struct Configurable : Page {
  void Configure(CTessoBaseListbox& list) { Page::ConfigureListbox(list); }
};

TEST(ListPage, TheCalendarTakesPicturesAndTheDatabaseTreePicturesAndPlayLists) {
  constexpr UINT kPictures = 3, kPlayLists = 4;
  Configurable<CCalendarDlg> calendar;
  Configurable<CDatabaseDlg> database;
  auto* calendarList = dynamic_cast<CTessoBaseListbox*>(RequestControl(calendar, "LISTBOX"));
  auto* databaseList = dynamic_cast<CTessoBaseListbox*>(RequestControl(database, "LISTBOX"));
  ASSERT_NE(calendarList, nullptr);
  ASSERT_NE(databaseList, nullptr);
  EXPECT_EQ(dynamic_cast<CDBTreeLB_Classic*>(databaseList), databaseList) << "the database page shows the tree";
  calendar.Configure(*calendarList);
  database.Configure(*databaseList);
  EXPECT_EQ(calendarList->GetMediaKinds(), std::vector<UINT>{kPictures});
  EXPECT_EQ(databaseList->GetMediaKinds(), (std::vector<UINT>{kPictures, kPlayLists}));
}

// A page shows its list's box where the layout places the list, and the
// box hands the place on to the tree control beneath it; a press on the
// list must reach the control, or no row could be opened or chosen.
TEST(ListPage, APressOnThePlacedListReachesItsTreeControl) {
  CExplorerDlg page;
  ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
  auto* list = dynamic_cast<CTessoBaseListbox*>(RequestControl(page, "LISTBOX"));
  ASSERT_NE(list, nullptr);
  CWnd* window = nullptr;
  int id = 0;
  page.OnCreateUnknownWindow(CRV_Sender(), "LISTBOX", "", RECT{10, 10, 210, 210}, true, &window, &id, nullptr);
  ASSERT_EQ(window, list);
  ASSERT_NE(list->GetControlWindow(), nullptr);
  // What the layout does with the window it was handed.
  list->MoveWindow(10, 10, 200, 200);
  POINT centre{110, 110};
  page.ClientToScreen(&centre);
  EXPECT_EQ(::WindowFromPoint(centre), list->GetControlWindow()->GetSafeHwnd());
  list->DestroyWindow();
  page.DestroyWindow();
}

}  // namespace
