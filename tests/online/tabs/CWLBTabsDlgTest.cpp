// The online album dialog on a main window of the test's own (headless):
// it opens on the page it is asked for, keeps each page (made once,
// activated once) across tab switches, never offers the manager without
// its page, lays its tab buttons out centred, ignores the end while a page
// is busy, and its pages hand their work to the main window and end the
// dialog with result 2. The print window shows the same print and book
// pages while the online services are on. With a signed-in account the
// manager is a page of its own that fills its tree from the test service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acquire/import/CCameraImportDlg.h"
#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "acquire/import/CImportTabsDlg.h"
#include "export/print/CPrintTabsDlg.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CChooseAudioSourceDlg.h"
#include "online/dialogs/CWLBSelectectAlbumDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "online/manager/CWLBDownloadDlg.h"
#include "online/manager/CWLBMediaSource.h"
#include "online/manager/CWLBMediaTarget.h"
#include "online/manager/CWLBPreviewCache.h"
#include "export/print/IOnlinePrintPages.h"
#include "online/tabs/CBindoraPage.h"
#include "online/tabs/COnlineImportPages.h"
#include "online/tabs/COnlinePrintPages.h"
#include "online/tabs/CWLBTabsDlg.h"
#include "online/tabs/CWLBUploadPage.h"
#include "online/tabs/CZQVPage.h"
#include "platform/com/DragDrop.h"
#include "platform/com/Ole.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/secrets/SecretStore.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/ResourceStrings.h"
#include "platform/user/User.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// Runs the online album dialog, and the import and print windows that share its pages, on real
// windows without a screen, the online parts talking to a local test server. Each test gets a main
// window of its own that records the commands sent to it, makes a dialog on it and drives that by
// messages. Sent messages take effect at once, posted ones when Pump runs. Modal boxes block the
// sender, so their answers are set up before the message that opens them. Results are read from
// the dialog, the recorded commands and the server's request list.
class MainWindow : public CWnd {
 public:
  MainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
             nullptr);
  }
  // The window is destroyed while this object is still a MainWindow, so messages sent on the way
  // still reach the WindowProc below.
  ~MainWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A command with a zero lParam comes from a menu or from code that imitates one; a control's
    // notification carries the control's handle there and goes on to CWnd. The low word holds the
    // command id.
    if (message == WM_COMMAND && !lParam) {
      commands.push_back(LOWORD(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

class OnlineTabs : public ::testing::Test {
 protected:
  // Runs before the first test's fixture is built, which matters because the member main makes its
  // window in its constructor. The tests of this suite share the display but not the main window.
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
  // Dispatches what is in the queue and returns as soon as it is empty; it does not wait for
  // messages still to come. Work that arrives later is therefore polled for with a Pump and a
  // short sleep in a loop.
  void Pump() {
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
  }
  // Looks at the window's own visible style and not at its parents, so a page counts as shown even
  // if an ancestor is hidden. A null pointer or an object without a window counts as not shown.
  static bool Shown(CWnd* window) { return window && window->GetSafeHwnd() && (window->GetStyle() & WS_VISIBLE); }
  // Sends what a button sends on a click, with the button's handle in lParam, and returns after
  // the handler has run. The control must exist in the dialog.
  static void Click(CWnd& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
  }
  MainWindow main;
};

// Goes through the start pages with a new dialog for each. The three ordinary pages exist in every
// case, but activation follows showing: a page that is not shown has not been activated either.
TEST_F(OnlineTabs, OpensOnItsPageAndKeepsThePages) {
  const struct Case {
    const char* what;
    int start;
    int shown;
    int checkedTab;
  } cases[] = {
      {"order prints", CWLBTabsDlg::kPrintsPage, CWLBTabsDlg::kPrintsPage, CWLBTabsBase::kTab2},
      {"send", CWLBTabsDlg::kSendPage, CWLBTabsDlg::kSendPage, CWLBTabsBase::kTab1},
      {"photo book", CWLBTabsDlg::kBookPage, CWLBTabsDlg::kBookPage, CWLBTabsBase::kTab3},
      {"the manager, without accounts", CWLBTabsDlg::kManagePage, CWLBTabsDlg::kNoPage, 0},
      {"no start page", 0, CWLBTabsDlg::kNoPage, 0},
  };
  for (const Case& c : cases) {
    CWLBTabsDlg tabs(c.start, &main, &main);
    ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main)) << c.what;
    EXPECT_EQ(tabs.GetCurrentPage(), c.shown) << c.what;
    for (int page : {CWLBTabsDlg::kSendPage, CWLBTabsDlg::kPrintsPage, CWLBTabsDlg::kBookPage}) {
      EXPECT_EQ(Shown(tabs.GetPage(page)), page == c.shown) << c.what << " page " << page;
      EXPECT_EQ(tabs.GetPage(page)->IsActivated(), page == c.shown) << c.what << " page " << page;
    }
    // A checkedTab of 0 means that nothing is expected of the tab buttons.
    if (c.checkedTab) EXPECT_EQ(tabs.IsDlgButtonChecked(c.checkedTab), static_cast<UINT>(BST_CHECKED)) << c.what;
    // No account manager is passed to these dialogs, so the manager's page is not made, and asking
    // for it as the start page leaves no page shown.
    EXPECT_EQ(tabs.GetManagerPage(), nullptr) << c.what;
    EXPECT_FALSE(Shown(tabs.GetDlgItem(CWLBTabsDlg::kManageTab))) << c.what;
    tabs.DestroyWindow();
  }

  // Another tab and back: the same page windows, each activated once.
  CWLBTabsDlg tabs(CWLBTabsDlg::kPrintsPage, &main, &main);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  // Kept for comparison: an equal handle later shows that the page was hidden and shown again, not
  // made anew.
  const HWND prints = tabs.GetPage(CWLBTabsDlg::kPrintsPage)->GetSafeHwnd();
  // CheckRadioButton changes the buttons without a click notification, so OnTab, which goes by the
  // checked button, is called by hand.
  tabs.CheckRadioButton(CWLBTabsBase::kTab1, CWLBTabsBase::kTab3, CWLBTabsBase::kTab1);
  tabs.OnTab();
  EXPECT_EQ(tabs.GetCurrentPage(), CWLBTabsDlg::kSendPage);
  EXPECT_FALSE(Shown(tabs.GetPage(CWLBTabsDlg::kPrintsPage)));
  tabs.CheckRadioButton(CWLBTabsBase::kTab1, CWLBTabsBase::kTab3, CWLBTabsBase::kTab2);
  tabs.OnTab();
  EXPECT_EQ(tabs.GetCurrentPage(), CWLBTabsDlg::kPrintsPage);
  EXPECT_EQ(tabs.GetPage(CWLBTabsDlg::kPrintsPage)->GetSafeHwnd(), prints);
  EXPECT_TRUE(Shown(tabs.GetPage(CWLBTabsDlg::kPrintsPage)));
  // "Send all" is never offered.
  EXPECT_FALSE(Shown(tabs.GetPage(CWLBTabsDlg::kSendPage)->GetDlgItem(CWLBUploadPage::kSendAll)));
  tabs.DestroyWindow();
}

// Flags 7 and 15 stand for the first three and for all four tabs. A tab left out must not leave a
// gap: with tabs 1 and 3 the third button follows the first directly.
TEST_F(OnlineTabs, LaysTheTabButtonsOutCentred) {
  CWLBTabsDlg tabs(0, &main, &main);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  RECT client;
  tabs.GetClientRect(&client);
  const struct Case {
    unsigned flags;
    std::vector<int> shown;
  } cases[] = {
      {CWLBTabsBase::kShowTab1, {CWLBTabsBase::kTab1}},
      {CWLBTabsBase::kShowTab1 | CWLBTabsBase::kShowTab3, {CWLBTabsBase::kTab1, CWLBTabsBase::kTab3}},
      {7, {CWLBTabsBase::kTab1, CWLBTabsBase::kTab2, CWLBTabsBase::kTab3}},
      {15, {CWLBTabsBase::kTab1, CWLBTabsBase::kTab2, CWLBTabsBase::kTab3, CWLBTabsBase::kTab4}},
  };
  for (const Case& c : cases) {
    tabs.LayoutTabButtons(c.flags);
    std::vector<RECT> rects;
    for (int id : {CWLBTabsBase::kTab1, CWLBTabsBase::kTab2, CWLBTabsBase::kTab3, CWLBTabsBase::kTab4}) {
      const bool wanted = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
      EXPECT_EQ(Shown(tabs.GetDlgItem(id)), wanted) << c.flags << " tab " << id;
      if (!wanted) continue;
      RECT rect;
      tabs.GetDlgItem(id)->GetWindowRect(&rect);
      // GetWindowRect answers in screen coordinates, while the centring is judged within the
      // client area.
      tabs.ScreenToClient(&rect);
      rects.push_back(rect);
    }
    // A rectangle's right edge lies one past its last pixel, so neighbours overlap by one column
    // and share a border: a button with right 100 is followed by one with left 99.
    for (size_t i = 1; i < rects.size(); ++i) EXPECT_EQ(rects[i].left, rects[i - 1].right - 1) << c.flags;
    const int leftGap = rects.front().left - client.left, rightGap = client.right - rects.back().right;
    // An odd remainder cannot be halved evenly, so the two gaps may differ by one pixel.
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << c.flags;
  }
  tabs.DestroyWindow();
}

// Each case uses one button of one page. Result 2 means that the page ended the dialog, -1 that it
// is still open. The two price lists keep it open: the book's sends its command to the main
// window, while the prints' has no address to show and sends nothing.
TEST_F(OnlineTabs, PagesHandTheirWorkToTheMainWindow) {
  const struct Case {
    const char* what;
    int page;
    int button;  // IDCANCEL: the Escape key in the page
    std::vector<UINT> commands;
    int result;
  } cases[] = {
      {"send the selection", CWLBTabsDlg::kSendPage, CWLBUploadPage::kSendSelected, {35060}, 2},
      {"Escape in the send page", CWLBTabsDlg::kSendPage, IDCANCEL, {}, 2},
      {"order prints", CWLBTabsDlg::kPrintsPage, CZQVPage::kOrderSelected, {35067}, 2},
      {"the print prices, without an address", CWLBTabsDlg::kPrintsPage, CZQVPage::kPriceList, {}, -1},
      {"a book of the selection", CWLBTabsDlg::kBookPage, CBindoraPage::kBookSelected, {32702}, 2},
      {"a book of all photos", CWLBTabsDlg::kBookPage, CBindoraPage::kBookAll, {32701}, 2},
      {"the book prices", CWLBTabsDlg::kBookPage, CBindoraPage::kPriceList, {32704}, -1},
  };
  for (const Case& c : cases) {
    // The cases share one main window, so the commands of the case before are dropped.
    main.commands.clear();
    CWLBTabsDlg tabs(c.page, &main, &main);
    ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main)) << c.what;
    COnlineServicePage* page = tabs.GetPage(c.page);
    if (c.button == IDCANCEL)
      page->SendMessage(WM_COMMAND, IDCANCEL, 0);
    else
      Click(*page, c.button);
    // Commands and result are looked at after the queue has been emptied, so the page may post its
    // messages as well as send them.
    Pump();
    EXPECT_EQ(main.commands, c.commands) << c.what;
    EXPECT_EQ(tabs.GetResult(), c.result) << c.what;
    // Links the link file does not configure stay hidden.
    EXPECT_FALSE(page->IsLinkShown(COnlineServicePage::kLink1)) << c.what;
    tabs.DestroyWindow();
  }
}

// While a page is busy the dialog greys Cancel and does not act on a page's end: kPageDone with 2
// leaves the result at -1. Once the busy state is taken back, the same message ends the dialog
// with 2.
TEST_F(OnlineTabs, IgnoresTheEndWhileAPageIsBusy) {
  CWLBTabsDlg tabs(CWLBTabsDlg::kSendPage, &main, &main);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  tabs.SendMessage(CWLBTabsBase::kPageBusy, 1, 0);
  EXPECT_TRUE(tabs.IsBusy());
  EXPECT_FALSE(tabs.GetDlgItem(IDCANCEL)->IsWindowEnabled());
  tabs.SendMessage(CWLBTabsBase::kPageDone, 2, 0);
  EXPECT_EQ(tabs.GetResult(), -1);
  tabs.SendMessage(CWLBTabsBase::kPageBusy, 0, 0);
  EXPECT_TRUE(tabs.GetDlgItem(IDCANCEL)->IsWindowEnabled());
  tabs.SendMessage(CWLBTabsBase::kPageDone, 2, 0);
  EXPECT_EQ(tabs.GetResult(), 2);
  tabs.DestroyWindow();
}

// Builds the chain the manager needs: a server with an account, an account manager signed in to
// it, and a dialog that is given this account manager. It then checks the tree's texts, the icons
// as they are drawn, and that switching tabs does not ask the service again.
TEST_F(OnlineTabs, WithAnAccountTheManagerIsAPageOfItsOwn) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  // Holidays comes first although both its id and its name sort after Family's, so a tree sorted
  // either way would be noticed below. The albums' types decide their icons: 1 for photos, 3 for
  // audio, 5 for video, several for a mixed album.
  server.SetContent(R"({"folders": [
      {"id": 2, "name": "Holidays", "albums": [{"id": 21, "name": "Rome", "types": [1], "media": []}]},
      {"id": 1, "name": "Family", "albums": [{"id": 11, "name": "Songs", "types": [3], "media": []},
          {"id": 12, "name": "Films", "types": [5], "media": []},
          {"id": 13, "name": "All", "types": [1, 2, 3], "media": []}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  lumira::test::TempDir dir;
  // The tree's icons and the dialogs' templates, as the program ships them.
  int made = -1;
  // made starts at -1, so the check after the call passes only if RunProgram has stored a 0 in it.
  // The same holds for the second script as long as the first check is kept.
  lumira::test::RunProgram({std::string(TESTS_SOURCE_ROOT) + "/scripts/resources/make-program-bitmaps", dir.file("bitmaps")}, &made);
  ASSERT_EQ(made, 0);
  lumira::test::RunProgram({std::string(TESTS_SOURCE_ROOT) + "/scripts/resources/make-program-dialogs", dir.file("dialogs")}, &made);
  ASSERT_EQ(made, 0);
  // The string table is one object for the whole process. Its path points into the temporary
  // directory during this test and is put back at the end, since other tests use the same object.
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  ResourceStrings::Instance().SetPath(dir.file("strings.txt"));
  // Icons cached earlier could be used in place of the ones just made. The caches are emptied
  // again at the end, so that none from here are left for later tests.
  ClearShellIconCaches();
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager accounts(ini, secrets, client, "tavik");
  wlb::TWLBAccount account;
  account.login = "ann";
  // Add answers the index of the new account, which is 0 for the first; TrySignIn takes that
  // index.
  ASSERT_EQ(accounts.Accounts().Add(account), 0);
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);

  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  EXPECT_TRUE(Shown(tabs.GetDlgItem(CWLBTabsDlg::kManageTab)));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(tabs.GetCurrentPage(), CWLBTabsDlg::kManagePage);
  EXPECT_TRUE(manager->IsActivated());
  EXPECT_TRUE(Shown(manager));
  // The page lies in the sheet, not over the tabs.
  RECT page, tab;
  // Both rectangles are in screen coordinates, so their edges can be compared directly.
  manager->GetWindowRect(&page);
  tabs.GetDlgItem(CWLBTabsDlg::kManageTab)->GetWindowRect(&tab);
  EXPECT_GE(page.top, tab.bottom);
  // The tree fills once the page has started, in the service's order.
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  // Walks the tree by messages. TVGN_ROOT does not look at the item, so null goes with it, while
  // TVGN_NEXT and TVGN_CHILD start from the item given. Null comes back when there is no such
  // item.
  auto next = [tree](HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  };
  auto text = [tree](HTREEITEM item) {
    // The control copies the text into this buffer and cuts it at cchTextMax, so names in the test
    // data have to stay below 64 characters.
    char buffer[64] = {};
    TVITEM get{};
    get.mask = TVIF_TEXT;
    get.hItem = item;
    get.pszText = buffer;
    get.cchTextMax = sizeof buffer;
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
    return std::string(buffer);
  };
  // The folders arrive after the dialog has been created. The loop gives them up to 500 times 10
  // ms, about five seconds, and ends at the first root item.
  for (int i = 0; i < 500 && !next(nullptr, TVGN_ROOT); ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HTREEITEM first = next(nullptr, TVGN_ROOT);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(text(first), "Holidays");
  EXPECT_EQ(text(next(first, TVGN_NEXT)), "Family");
  // Each folder and album shows its kind's icon: one pixel of each tile.
  const auto images = reinterpret_cast<HIMAGELIST>(::SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  ASSERT_NE(images, nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen and not the new memory DC: that one holds a monochrome bitmap until
  // another is selected, and a bitmap made to match it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto pixel = [&](HTREEITEM item, int x, int y) {
    TVITEM get{};
    get.mask = TVIF_IMAGE;
    get.hItem = item;
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
    const RECT all{0, 0, 16, 16};
    // The black ground wipes out the icon drawn before. An item without an image draws nothing and
    // yields black, which is none of the expected colours, so a missing icon is noticed.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (get.iImage >= 0) ImageList_Draw(images, get.iImage, dc, 0, 0, ILD_TRANSPARENT);
    return GetPixel(dc, x, y);
  };
  const HTREEITEM family = next(first, TVGN_NEXT);
  // The siblings follow the server's content: Songs, Films, All. The handles are checked in the
  // loop below before anything is drawn for them.
  const HTREEITEM songs = next(family, TVGN_CHILD), films = next(songs, TVGN_NEXT), all = next(films, TVGN_NEXT);
  const struct Icon {
    const char* what;
    HTREEITEM item;
    int x, y;
    COLORREF colour;
  } icons[] = {
      {"a folder: the folder's face", first, 8, 9, RGB(0xf3, 0xdc, 0x9a)},
      {"a photo album: the sky of its landscape", next(first, TVGN_CHILD), 4, 4, RGB(0x8c, 0xc4, 0xec)},
      {"an audio album: its note", songs, 7, 8, RGB(0x2a, 0x2f, 0x36)},
      {"a video album: its film", films, 8, 7, RGB(0x6f, 0xa8, 0xdc)},
      {"a mixed album: the note's ground in the corner", all, 14, 14, RGB(0xff, 0xff, 0xff)},
      {"a mixed album: the landscape", all, 4, 4, RGB(0x8c, 0xc4, 0xec)},
  };
  for (const Icon& icon : icons) {
    ASSERT_NE(icon.item, nullptr) << icon.what;
    EXPECT_EQ(pixel(icon.item, icon.x, icon.y), icon.colour) << icon.what;
  }
  // Magenta is the key for the transparent parts of the images. Drawn with ILD_TRANSPARENT, those
  // parts have to keep the black ground.
  EXPECT_NE(pixel(first, 2, 0), RGB(0xff, 0, 0xff)) << "the key colour is left out";
  // A bitmap that is still selected into a device context cannot be deleted, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  EXPECT_FALSE(tabs.IsBusy()) << "no command runs any more";

  // Send and back: the same page, not activated again (no second listing).
  const size_t listed = server.Requests().size();
  const HWND window = manager->GetSafeHwnd();
  tabs.CheckRadioButton(CWLBTabsBase::kTab1, CWLBTabsDlg::kManageTab, CWLBTabsBase::kTab1);
  tabs.OnTab();
  EXPECT_FALSE(Shown(manager));
  tabs.CheckRadioButton(CWLBTabsBase::kTab1, CWLBTabsDlg::kManageTab, CWLBTabsDlg::kManageTab);
  tabs.OnTab();
  Pump();
  EXPECT_EQ(tabs.GetManagerPage()->GetSafeHwnd(), window);
  EXPECT_TRUE(Shown(manager));
  // The request list has not grown over the two switches: a page is activated once, and coming
  // back to it does not fetch the folders a second time.
  EXPECT_EQ(server.Requests().size(), listed);

  // Cancel in the page ends the dialog as a page does.
  manager->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Pump();
  EXPECT_EQ(tabs.GetResult(), 2);
  tabs.DestroyWindow();
  accounts.SignOut();
  ClearShellIconCaches();
  ResourceStrings::Instance().SetPath(oldStrings);
}

// The manager's account menu: the chosen account becomes the standard
// one, "Log on with standard account" signs it in (its albums fill the
// tree), and deleting the chosen account signs out, forgets it and leaves
// the placeholder chosen.
TEST_F(OnlineTabs, TheManagersAccountMenuKeepsTheStandardAccountAndDeletes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.AddAccount("bob", "pw-b");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Holidays", "albums": []}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager accounts(ini, secrets, client, "tavik");
  // The order of this list gives the indices used below: ann is 0 and bob is 1.
  for (const char* login : {"ann", "bob"}) {
    wlb::TWLBAccount account;
    account.login = login;
    ASSERT_GE(accounts.Accounts().Add(account), 0);
  }
  // Both passwords stored (the user agreed to the file); ann signed in and
  // standard.
  ASSERT_TRUE(accounts.TrySignIn(1, "pw-b", true).ok);
  // With bob's password stored, the standard sign-in further down can run without asking for it;
  // no answer to a password box is set up there.
  ASSERT_TRUE(accounts.Accounts().KeepPassword(1, [] { return true; }));
  // Signing ann in after bob leaves her the one signed in, so the later sign-in of bob is a real
  // change.
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  ASSERT_TRUE(accounts.Accounts().KeepPassword(0, [] { return true; }));
  ASSERT_TRUE(accounts.SetDefaultAccount(0));

  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  CWnd* box = manager->GetDlgItem(CWLBDownloadDlg::kAccountsId);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(manager->GetDlgItem(CWLBDownloadDlg::kAccountMenuId), nullptr) << "the menu's button";
  // Selects a row as the test needs it. CB_SETCURSEL sends no notification to the parent, unlike a
  // choice by the user, so choosing a name here starts nothing by itself. The -1 makes the search
  // begin at the first row.
  auto choose = [box](const char* login) {
    const LRESULT row = box->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(login));
    ASSERT_GE(row, 0) << login;
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  };
  auto chosenText = [box] {
    char text[64] = {};
    const LRESULT row = box->SendMessage(CB_GETCURSEL, 0, 0);
    if (row >= 0) box->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  // Counts the sign-in requests for one login. The space after the name closes the word, so a
  // longer login that begins the same way would not be counted.
  auto signIns = [&server](const char* login) {
    const std::vector<std::string> lines = server.Requests();
    return std::count_if(lines.begin(), lines.end(), [login](const std::string& line) {
      return line.find(std::string("login=") + login + " ") != std::string::npos;
    });
  };
  Pump();

  choose("bob");
  manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kStandardAccount, 0);
  EXPECT_EQ(accounts.GetDefaultAccount(), 1);
  EXPECT_FALSE(accounts.IsSignedIn() && accounts.SignedInAccount() == 1) << "making it standard signs nobody in";

  // Now ann is chosen in the box and bob is the standard account, so the outcome tells which of
  // the two the command went by.
  choose("ann");
  const long bobBefore = signIns("bob");
  manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kStandardSignIn, 0);
  Pump();
  EXPECT_EQ(chosenText(), "bob");
  EXPECT_TRUE(accounts.IsSignedIn());
  EXPECT_EQ(accounts.SignedInAccount(), 1);
  // Exactly one request more: moving the box to bob must not lead to a second sign-in beside the
  // one the command makes.
  EXPECT_EQ(signIns("bob"), bobBefore + 1);
  EXPECT_NE(::SendMessage(manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd(), TVM_GETNEXTITEM, TVGN_ROOT, 0),
            0) << "the standard account's albums";

  // The box shows bob after the sign-in, so he is the one deleted. He is signed in and standard as
  // well, which is why the session, the stored account, the row in the box and the tree all have
  // to follow.
  manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kDeleteAccount, 0);
  Pump();
  EXPECT_FALSE(accounts.IsSignedIn());
  ASSERT_EQ(accounts.GetAccountCount(), 1);
  EXPECT_EQ(accounts.Accounts().Accounts()[0].login, "ann");
  EXPECT_EQ(box->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("bob")), CB_ERR);
  EXPECT_EQ(chosenText(), "Select an account");
  EXPECT_EQ(::SendMessage(manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd(), TVM_GETNEXTITEM, TVGN_ROOT, 0),
            0) << "the tree empties with the sign-out";
  tabs.DestroyWindow();
}

// A media without a preview shows the desktop's icon of its type in the
// preview's place: a photo's differs from a song's.
TEST_F(OnlineTabs, AMediaWithoutPreviewShowsTheIconOfItsType) {
  // Tries the icon of a picture's name first, since the comparison needs a desktop that has icons.
  // The reference handed out is given back at once, and without such an icon the test is skipped,
  // not failed.
  CShellIcon* photoIcon = GetShellIconForPath("media.jpg", true, false, false);
  const bool themed = photoIcon && photoIcon->GetIcon();
  if (photoIcon) photoIcon->Release();
  if (!themed) {
    ClearShellIconCaches();
    GTEST_SKIP() << "the desktop has no icon theme with a picture icon";
  }
  CWLBMediaList list;
  // Two cells wide, so the photo and the song lie side by side in one row.
  ASSERT_TRUE(list.CreateList(&main, CWLBDownloadDlg::kMediaListId, RECT{0, 0, 2 * CWLBMediaList::kCellWidth, 300}));
  for (const int type : {1, 2}) {
    // The items are given no preview, so painting has to fall back on the icon for the type: 1 is
    // the photo, 2 the song.
    auto item = std::make_unique<CYVWLBMediaItem>(type == 1 ? "Forum.jpg" : "Song.mp3");
    wlb::TWLBMedia record;
    record.id = 200 + type;
    record.type = type;
    item->SetMediaRecord(record);
    list.Append(std::move(item));
  }
  list.Invalidate(FALSE);
  // UpdateWindow paints at once and does not wait for the queue; the pixels are read right after
  // it.
  list.UpdateWindow();
  CClientDC dc(&list);
  // The preview's place of each cell, as pixels.
  auto place = [&](int cell) {
    std::vector<COLORREF> pixels;
    // The preview's box is centred in its cell and begins 6 pixels below the top. These sums
    // repeat the layout of the list, so a change of the layout has to be followed here, or the
    // test reads the wrong pixels.
    const int left = cell * CWLBMediaList::kCellWidth + (CWLBMediaList::kCellWidth - CWLBMediaList::kPreviewEdge) / 2;
    for (int y = 6; y < 6 + CWLBMediaList::kPreviewEdge; ++y)
      for (int x = left; x < left + CWLBMediaList::kPreviewEdge; ++x) pixels.push_back(::GetPixel(dc.GetSafeHdc(), x, y));
    return pixels;
  };
  const std::vector<COLORREF> photo = place(0), song = place(1);
  // The top left pixel of the box is taken for the ground colour, which holds as long as the icon
  // leaves that corner empty. Pixels that differ from it count as icon.
  const COLORREF ground = photo.front();
  // An icon covers far more of the box than the type's name would.
  EXPECT_GT(std::count_if(photo.begin(), photo.end(), [ground](COLORREF c) { return c != ground; }), 300)
      << "an icon, not an empty box";
  EXPECT_NE(photo, song) << "each type its own icon";
  list.DestroyWindow();
  ClearShellIconCaches();
}

// "Move media..." offers the albums that take the whole selection (not the
// album it lies in), moves each media with one request and takes it out of
// the list; its preview goes along under the target's name.
TEST_F(OnlineTabs, TheManagerMovesMediaIntoAnAlbumThatTakesThem) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  // Rome holds the two photos to be moved. Songs takes audio alone and must not be offered for
  // them, while Everything and Anna take photos, in the same folder and in another one.
  server.SetContent(R"({"folders": [
      {"id": 2, "name": "Holidays", "albums": [
         {"id": 21, "name": "Rome", "types": [1], "media": [
            {"id": 211, "name": "Forum.jpg", "type": 1}, {"id": 212, "name": "Colosseum.jpg", "type": 1}]},
         {"id": 22, "name": "Songs", "types": [3], "media": []},
         {"id": 23, "name": "Everything", "types": [1, 3, 2], "media": []}]},
      {"id": 1, "name": "Family", "albums": [{"id": 11, "name": "Anna", "types": [1], "media": []}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager accounts(ini, secrets, client, "tavik");
  wlb::TWLBAccount account;
  account.login = "ann";
  ASSERT_GE(accounts.Accounts().Add(account), 0);
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);

  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  auto next = [tree](HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  };
  for (int i = 0; i < 500 && !next(nullptr, TVGN_ROOT); ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HTREEITEM holidays = next(nullptr, TVGN_ROOT);
  ASSERT_NE(holidays, nullptr);
  const HTREEITEM rome = next(holidays, TVGN_CHILD);
  ASSERT_NE(rome, nullptr);
  ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rome));
  Pump();
  CWLBMediaList& media = manager->GetMediaList();
  ASSERT_EQ(media.Count(), 2u);
  // A preview the cache holds for the first (the service has none to send).
  CWLBPreviewCache cache;
  // The cache sorts previews into folders by login, folder name and album name, and names each
  // file by the ids: here folder 2, album 21 and medium 211.
  const std::string romeFolder = cache.LocalAlbumFolder("ann", "Holidays", "Rome");
  const std::string annaFolder = cache.LocalAlbumFolder("ann", "Family", "Anna");
  const std::string preview = romeFolder + CWLBPreviewCache::PreviewName(2, 21, 211);
  // Messages still on their way get 20 times 10 ms to be handled before the test puts a file of
  // its own into the cache folder.
  for (int i = 0; i < 20; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    std::FILE* file = std::fopen(preview.c_str(), "wb");
    // fopen makes no folders, so this check also shows that the album's cache folder exists by
    // now.
    ASSERT_NE(file, nullptr) << preview;
    std::fputs("preview", file);
    std::fclose(file);
  }
  media.SelectAll();

  std::vector<std::string> offered, texts;
  {
    // Two boxes open during the command, the album choice and then the report, and the steps
    // answer them in this order. The SendMessage below returns after both have closed, so the
    // answers have to be in place before it.
    lumira::test::ModalAnswers answers(
        {[&offered](HWND choice) {
           const HWND list = ::GetDlgItem(choice, CWLBSelectectAlbumDlg::kListId);
           // The lines are copied for the check further down; then the last one, Anna's, is
           // selected and confirmed.
           const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
           for (int i = 0; i < count; ++i) {
             char line[128] = {};
             ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
             offered.emplace_back(line);
           }
           ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
           ::SendMessage(choice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
         },
         lumira::test::ModalAnswers::Box(IDOK, &texts)});
    manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kMoveMediaId, 0);
  }
  // Missing are Rome, where the photos already lie, and Songs. The order is that of the tree, with
  // the folder named before the album.
  EXPECT_EQ(offered, (std::vector<std::string>{"Holidays -> Everything", "Family -> Anna"}));
  EXPECT_EQ(texts.size(), 1u) << "the report of the move";
  EXPECT_EQ(media.Count(), 0u);
  const std::vector<std::string> requests = server.Requests();
  // rfind at position 0 tests the beginning of the line. Two photos make two requests, as a
  // request carries one medium.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& line) { return line.rfind("POST /wlb/move ", 0) == 0; }),
            2);
  EXPECT_NE(std::find(requests.begin(), requests.end(), "POST /wlb/move album=21 media=211 target=11"),
            requests.end());
  EXPECT_FALSE(std::filesystem::exists(preview));
  // In its new place the preview's name carries the ids of the target, folder 1 and album 11, with
  // the medium's id unchanged. Moved under its old name, it would not be found by a look-up with
  // the new ids.
  EXPECT_TRUE(std::filesystem::exists(annaFolder + CWLBPreviewCache::PreviewName(1, 11, 211)));
  tabs.DestroyWindow();
  accounts.SignOut();
}

// Background music from the manager: an audio medium of the list goes to
// the photo album chosen among the others; a mixed album plays its own
// audio; a photo album takes an audio medium of the account, collected
// from every album, through the audio-source choice. Each sends one
// request and reports it.
TEST_F(OnlineTabs, TheManagerGivesPhotoAlbumsBackgroundMusic) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  // Audio has two codes in this data: 3 in an album's list of types and 2 as the type of a medium.
  // Tunes takes audio alone, so it is no target for background music, though its song may be a
  // source. Everything takes photos and audio and holds one of both.
  server.SetContent(R"({"folders": [
      {"id": 2, "name": "Holidays", "albums": [
         {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]},
         {"id": 23, "name": "Everything", "types": [1, 3, 2], "media": [
            {"id": 231, "name": "Song.mp3", "type": 2}, {"id": 232, "name": "Beach.jpg", "type": 1}]}]},
      {"id": 1, "name": "Family", "albums": [
         {"id": 11, "name": "Anna", "types": [1], "media": []},
         {"id": 12, "name": "Tunes", "types": [3], "media": [{"id": 121, "name": "Waltz.mp3", "type": 2}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager accounts(ini, secrets, client, "tavik");
  wlb::TWLBAccount account;
  account.login = "ann";
  ASSERT_GE(accounts.Accounts().Add(account), 0);
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);

  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  auto next = [tree](HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  };
  for (int i = 0; i < 500 && !next(nullptr, TVGN_ROOT); ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HTREEITEM holidays = next(nullptr, TVGN_ROOT);
  ASSERT_NE(holidays, nullptr);
  const HTREEITEM rome = next(holidays, TVGN_CHILD);
  const HTREEITEM everything = next(rome, TVGN_NEXT);
  ASSERT_NE(everything, nullptr);
  // Makes the step that answers a choice from a list: it copies the lines offered, selects the
  // wanted one and presses OK. The vector is passed by pointer and has to outlive the answers that
  // use the step. If the wanted line is missing, OK is pressed all the same, and the comparison of
  // the lines reports it.
  auto choose = [](std::vector<std::string>* offered, const char* wanted) {
    return [offered, wanted](HWND choice) {
      const HWND list = ::GetDlgItem(choice, CWLBSelectectAlbumDlg::kListId);
      const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char line[128] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        offered->emplace_back(line);
        if (offered->back() == wanted) ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      }
      ::SendMessage(choice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
  };
  // The progress boxes end by themselves.
  auto progress = [](HWND window) {
    // Tells a progress box by its C++ class. FromHandlePermanent gives null for a window without
    // an object of its own, and a dynamic_cast of null is null, so other boxes are left to the
    // steps.
    return dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
  };
  auto select = [&](HTREEITEM item) {
    ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    Pump();
  };

  // The three ways to give an album music differ in the boxes they open. With a source other than
  // 0 the audio-source box comes first, with a chosen line a list follows, and a report ends every
  // case.
  const struct Case {
    const char* what;
    HTREEITEM album;
    UINT command;
    int source;           // the audio-source choice; 0: none is asked
    const char* chosen;   // the line chosen; null: no choice is offered
    std::vector<std::string> offered;
    std::string request;
  } cases[] = {
      {"the list's song to another photo album", everything, CWLBDownloadDlg::kAssignAsMusic, 0,
       "Family -> Anna", {"Holidays -> Rome", "Family -> Anna"}, "POST /wlb/music/assign album=11 media=231"},
      {"a mixed album plays its own audio", everything, CWLBDownloadDlg::kAssignMusic, 0, nullptr, {},
       "POST /wlb/music/mixed album=23 on=1"},
      {"a photo album takes a song of the account", rome, CWLBDownloadDlg::kAssignMusic,
       CChooseAudioSourceDlg::kOnlineAudio, "Tunes -> Waltz.mp3", {"Everything -> Song.mp3", "Tunes -> Waltz.mp3"},
       "POST /wlb/music/assign album=21 media=121"},
  };
  for (const Case& c : cases) {
    select(c.album);
    if (c.command == CWLBDownloadDlg::kAssignAsMusic) {
      CWLBMediaList& media = manager->GetMediaList();
      ASSERT_EQ(media.Count(), 2u) << c.what;
      // The command works on the selected medium, so the test first makes sure that item 0 is the
      // song and not the photo beside it.
      ASSERT_TRUE(media.Item(0)->IsAudio()) << c.what;
      media.Item(0)->SetSelected(true);
    }
    std::vector<std::string> offered, texts, captions;
    // Steps are used up in the order in which the boxes open, so they are added in that order: the
    // source, the line, the report.
    std::vector<lumira::test::ModalAnswers::Step> steps;
    if (c.source)
      steps.push_back([&captions, source = c.source](HWND dialog) {
        // Both captions are read before a button is pressed, since the press ends the box. OK
        // stands for audio from an existing album, the other button for a file from the disk.
        for (int id : {IDOK, CChooseAudioSourceDlg::kFileButtonId}) {
          char caption[256] = {};
          ::GetDlgItemText(dialog, id, caption, sizeof caption);
          captions.emplace_back(caption);
        }
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(source == IDOK ? IDOK : CChooseAudioSourceDlg::kFileButtonId,
                                                     BN_CLICKED), 0);
      });
    if (c.chosen) steps.push_back(choose(&offered, c.chosen));
    steps.push_back(lumira::test::ModalAnswers::Box(IDOK, &texts));
    // The request list grows through the whole test. What lies before this mark comes from the
    // sign-in, the loading of albums and the cases before, and is cut off before counting.
    const size_t before = server.Requests().size();
    {
      lumira::test::ModalAnswers answers(steps, progress);
      manager->SendMessage(WM_COMMAND, c.command, 0);
    }
    EXPECT_EQ(offered, c.offered) << c.what;
    if (c.source) {
      ASSERT_EQ(captions.size(), 2u);
      EXPECT_EQ(captions[0].rfind("Select an audio file from an existing album", 0), 0u) << captions[0];
      EXPECT_EQ(captions[1].rfind("Upload an audio file from the hard drive", 0), 0u) << captions[1];
    }
    EXPECT_EQ(texts.size(), 1u) << c.what << ": the report";
    std::vector<std::string> requests = server.Requests();
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
    // Counts by the part "/music/", so a music request of the wrong kind would be counted too; the
    // check after this one asks for the exact request.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& line) { return line.find("/music/") != std::string::npos; }),
              1)
        << c.what;
    EXPECT_NE(std::find(requests.begin(), requests.end(), c.request), requests.end()) << c.what;
  }
  tabs.DestroyWindow();
  accounts.SignOut();
}

// An album chosen while another one loads: the running load is asked to
// end (no error is shown for it) and the album chosen last loads next.
TEST_F(OnlineTabs, AnAlbumChosenWhileAnotherLoadsComesNext) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  // Rome holds one photo and Paris two, so the number of items in the list tells which album is
  // shown.
  server.SetContent(R"({"folders": [
      {"id": 2, "name": "Holidays", "albums": [
         {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]},
         {"id": 22, "name": "Paris", "types": [1], "media": [
            {"id": 221, "name": "Louvre.jpg", "type": 1}, {"id": 222, "name": "Seine.jpg", "type": 1}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);

  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->CheckBusy(false, 7)) << "nothing runs yet";
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  auto next = [tree](HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  };
  for (int i = 0; i < 500 && !next(nullptr, TVGN_ROOT); ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HTREEITEM holidays = next(nullptr, TVGN_ROOT);
  ASSERT_NE(holidays, nullptr);
  const HTREEITEM rome = next(holidays, TVGN_CHILD);
  const HTREEITEM paris = next(rome, TVGN_NEXT);
  ASSERT_NE(paris, nullptr);

  bool busyDuringLoad = false;
  {
    // Inside the box of Rome's load Paris is chosen.
    lumira::test::ModalAnswers answers(
        {[&](HWND) {
           // This runs in the message loop of the progress box, while the outer selection of Rome
           // has not yet returned. The choice of Paris thus reaches a manager that is busy and has
           // to be kept until the running load has ended.
           busyDuringLoad = manager->IsBusy();
           ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(paris));
         }});
    ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rome));
  }
  EXPECT_TRUE(busyDuringLoad);
  // The second load starts without any further input. It gets up to 50 times 10 ms, and the loop
  // ends as soon as two photos are listed.
  for (int i = 0; i < 50 && manager->GetMediaList().Count() != 2u; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  CWLBMediaList& media = manager->GetMediaList();
  ASSERT_EQ(media.Count(), 2u) << "Paris, chosen last, is shown";
  EXPECT_EQ(media.Item(0)->GetText(), "Louvre.jpg");
  const std::vector<std::string> requests = server.Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "POST /wlb/media album=22"), requests.end());
  // The load that was put off has ended as well and leaves no busy state behind.
  EXPECT_FALSE(manager->IsBusy());
  tabs.DestroyWindow();
  accounts.SignOut();
}

// The manager's progress protocol as a drop's download uses it: the box
// opens (with Cancel when asked), its bars move while the user has not
// cancelled, it hides and shows again, and goes at the end; a drop
// renders its files through it.
TEST_F(OnlineTabs, TheManagersProgressBoxServesADropsDownloads) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Holidays", "albums": [
      {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  server.SetMediaFile("211", "forum");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  // Sends one call of the protocol, with the function in wParam and its argument in lParam. The
  // answer is an HRESULT, from which a download can tell whether to go on.
  auto protocol = [manager](WPARAM function, LPARAM argument) {
    return static_cast<HRESULT>(manager->SendMessage(CWLBDownloadDlg::kProgressMessage, function, argument));
  };
  auto shown = [manager] {
    return manager->GetProgressBox() && (manager->GetProgressBox()->GetStyle() & WS_VISIBLE) != 0;
  };
  // The function codes as used here: 1 opens the box, 2 and 3 move the second and the first bar, 4
  // hides it, 5 shows it again and 0 closes it. A hidden or cancelled box still exists until the
  // close, which is why open and visible are checked apart.
  const struct Step {
    const char* what;
    WPARAM function;
    LPARAM argument;
    bool cancel;  // the user presses Cancel first
    // E_FAIL tells the caller that the user has cancelled. Moving a bar while there is no box is
    // answered with 0, like a success, and opens none.
    HRESULT answer;
    bool open, visible;
  } steps[] = {
      {"opened with Cancel", 1, static_cast<LPARAM>(0x80000000u), false, 0, true, true},
      {"the second bar", 2, 40, false, 0, true, true},
      {"hidden", 4, 0, false, 0, true, false},
      {"shown again", 5, 0, false, 0, true, true},
      {"the first bar after Cancel", 3, 60, true, E_FAIL, true, true},
      {"closed", 0, 0, false, 0, false, false},
      {"a bar without a box", 2, 10, false, 0, false, false},
  };
  for (const Step& step : steps) {
    // Cancel goes straight to the box and does not close it; its effect shows in the answer to the
    // next bar.
    if (step.cancel && manager->GetProgressBox()) manager->GetProgressBox()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(protocol(step.function, step.argument), step.answer) << step.what;
    EXPECT_EQ(manager->GetProgressBox() != nullptr, step.open) << step.what;
    EXPECT_EQ(shown(), step.visible) << step.what;
  }

  lumira::test::TempDir dir;
  // The pair gives the id of the medium to fetch and the name of the file written into the
  // directory. The window passed last is the one that shows the progress.
  CWLBMediaSource source(accounts.Client(), 21, {{211, "Forum.jpg"}}, dir.path().string(), manager->GetSafeHwnd());
  // Offers a file list whose contents are not there yet. The download happens when GetData asks
  // for the format, which is the way a drop goes as well.
  source.DelayRenderData(static_cast<CLIPFORMAT>(CF_HDROP));
  source.SetDropping();
  IDataObject* data = source.GetDataObject();
  FORMATETC format{static_cast<CLIPFORMAT>(CF_HDROP), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  // After GetData the medium belongs to the caller and has to be released, as does the reference
  // to the data object. The downloaded file stays on the disk for the check below.
  ReleaseStgMedium(&medium);
  data->Release();
  ASSERT_EQ(source.Files().size(), 1u);
  EXPECT_EQ(lumira::test::TempDir::read(source.Files()[0].localPath), "forum");
  EXPECT_EQ(manager->GetProgressBox(), nullptr) << "the drop's box went with it";
  source.Discard();
  tabs.DestroyWindow();
  accounts.SignOut();
}

// Media dragged onto the album tree are refused: the drop says "no
// effect" and nothing is downloaded for it; a drop of files from the
// desktop is refused the same way, and the registration goes with the page.
TEST_F(OnlineTabs, TheAlbumTreeRefusesEveryDrop) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Holidays", "albums": [
      {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  server.SetMediaFile("211", "forum");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  // Held by a pointer, so that the dialog can be deleted before the last check while the other
  // objects of the test still exist.
  auto tabs = std::make_unique<CWLBTabsDlg>(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs->Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs->GetManagerPage();
  ASSERT_NE(manager, nullptr);
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  // The look-up hands out a counted reference, which has to be given back with the Release below.
  IDropTarget* found = lumira::com::FindDropTarget(tree);
  ASSERT_NE(found, nullptr);
  // The cast turns the page's target into the same interface pointer that the look-up returns;
  // without it the addresses of an object and of its interface might differ.
  EXPECT_EQ(found, static_cast<IDropTarget*>(manager->GetTreeTarget()));
  found->Release();

  lumira::test::TempDir dir;
  CWLBMediaSource source(accounts.Client(), 21, {{211, "Forum.jpg"}}, dir.path().string(), manager->GetSafeHwnd());
  source.DelayRenderData(static_cast<CLIPFORMAT>(CF_HDROP));
  const std::string picture = dir.write("local.jpg", "local");
  const struct Case {
    const char* what;
    IDataObject* data;
  } cases[] = {
      {"the manager's own media", source.GetDataObject()},
      {"files from the desktop", lumira::com::MakeDropDataObject({platform::ToDrivePath(picture)}, "")},
  };
  for (const Case& c : cases) {
    const size_t before = server.Requests().size();
    // The source allows both copying and moving, so the refusal has to come from the target.
    EXPECT_EQ(lumira::com::InjectDrop(tree, c.data, POINT{5, 5}, MK_LBUTTON, DROPEFFECT_COPY | DROPEFFECT_MOVE),
              DROPEFFECT_NONE)
        << c.what;
    // The manager's media are downloaded when their data is asked for, so an unchanged number of
    // requests shows that the tree refused the drop without fetching the file.
    EXPECT_EQ(server.Requests().size(), before) << c.what << ": nothing was fetched";
    c.data->Release();
  }
  source.Discard();
  tabs->DestroyWindow();
  tabs.reset();
  // The tree's window is gone by now. Its old handle serves as a mere key for the look-up, which
  // must find nothing.
  IDropTarget* left = lumira::com::FindDropTarget(tree);
  EXPECT_EQ(left, nullptr) << "the tree's registration outlived it";
  if (left) left->Release();
  accounts.SignOut();
}

// Downloading from the manager: the selected media land in the download
// folder; then the user is asked whether to view them, and Yes closes the
// online album dialog (the main window shows the folder); No keeps it.
TEST_F(OnlineTabs, AfterADownloadTheUserMayGoToTheFolder) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Holidays", "albums": [
      {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  server.SetMediaFile("211", "forum");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  // No comes first and Yes second. Each round has a dialog and a target directory of its own, so
  // the file of the first download cannot pass for that of the second.
  for (const int answer : {IDNO, IDYES}) {
    CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
    ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
    CWLBDownloadDlg* manager = tabs.GetManagerPage();
    ASSERT_NE(manager, nullptr);
    const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
    HTREEITEM top = nullptr;
    for (int i = 0; i < 500 && !top; ++i) {
      Pump();
      top = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
      if (!top) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(top, nullptr);
    const auto rome = reinterpret_cast<HTREEITEM>(
        ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(top)));
    ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rome));
    Pump();
    lumira::test::TempDir target;
    // The field takes a path in drive form, so the path of the temporary directory is converted
    // before it is set.
    manager->SetDlgItemText(CWLBDownloadDlg::kDownloadPathId, platform::ToDrivePath(target.path().string()).c_str());
    // Without subfolders the file lands directly in the target directory, where the check below
    // reads it.
    manager->CheckDlgButton(CWLBDownloadDlg::kSubFoldersId, BST_UNCHECKED);
    std::vector<std::string> texts;
    {
      // The one step answers the question at the end of the download. The function after it picks
      // out the progress boxes, which are waited for and not answered.
      lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(answer, &texts)},
                                         [](HWND window) {
                                           return dynamic_cast<CWLBSignInProgressDlg*>(
                                                      CWnd::FromHandlePermanent(window)) != nullptr;
                                         });
      manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kDownloadAllId, 0);
    }
    Pump();
    EXPECT_EQ(lumira::test::TempDir::read(target.file("Forum.jpg")), "forum") << answer;
    EXPECT_EQ(texts.size(), 1u) << answer << ": the question";
    // Yes ends the dialog with 2, the result of a page that has handed over its work. No leaves it
    // at -1, still open.
    EXPECT_EQ(tabs.GetResult(), answer == IDYES ? 2 : -1) << answer;
    tabs.DestroyWindow();
  }
  accounts.SignOut();
}

// While a command runs the manager greys its controls, the tree only when
// no other album may be chosen meanwhile; all come back afterwards.
TEST_F(OnlineTabs, TheManagerGreysItsControlsWhileACommandRuns) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetContent(R"({"folders": [{"id": 2, "name": "Holidays", "albums": [
      {"id": 21, "name": "Rome", "types": [1], "media": [{"id": 211, "name": "Forum.jpg", "type": 1}]}]}],
      "total": 1000, "used": 10, "alltypes": 1, "next": 500})");
  server.SetMediaFile("211", "forum");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();
  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, &main, &main, &accounts);
  ASSERT_TRUE(tabs.Create(CWLBTabsDlg::kTemplateId, &main));
  CWLBDownloadDlg* manager = tabs.GetManagerPage();
  ASSERT_NE(manager, nullptr);
  const HWND tree = manager->GetDlgItem(CWLBDownloadDlg::kTreeId)->GetSafeHwnd();
  HTREEITEM top = nullptr;
  for (int i = 0; i < 500 && !top; ++i) {
    Pump();
    top = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (!top) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(top, nullptr);
  const auto rome =
      reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(top)));
  lumira::test::TempDir target;
  manager->SetDlgItemText(CWLBDownloadDlg::kDownloadPathId, platform::ToDrivePath(target.path().string()).c_str());
  manager->CheckDlgButton(CWLBDownloadDlg::kSubFoldersId, BST_UNCHECKED);

  // A sample of the manager's controls. The tree is not among them, as it follows a rule of its
  // own and is checked separately.
  const int others[] = {CWLBDownloadDlg::kMediaListId, CWLBDownloadDlg::kAccountsId, CWLBDownloadDlg::kUploadId,
                        CWLBDownloadDlg::kDeleteMediaId, CWLBDownloadDlg::kDownloadAllId,
                        CWLBDownloadDlg::kSubFoldersId};
  // A missing control counts as disabled, so a wrong id is caught by the later check that expects
  // the control to be enabled again.
  auto enabled = [manager](int id) {
    CWnd* control = manager->GetDlgItem(id);
    return control && ::IsWindowEnabled(control->GetSafeHwnd()) != FALSE;
  };
  const struct Case {
    const char* what;
    bool treeWhileBusy;
  } cases[] = {
      {"choosing an album", true},
      {"downloading the album", false},
  };
  for (const Case& c : cases) {
    // treeEnabled starts as the opposite of what is expected, so its check cannot pass unless the
    // step has run and set it.
    bool looked = false, treeEnabled = !c.treeWhileBusy;
    std::vector<int> enabledWhileBusy;
    std::vector<std::string> texts;
    {
      // Runs on the progress box while the command is under way and notes which controls are
      // enabled. It neither closes nor cancels the box, so the command goes on to its end.
      std::vector<lumira::test::ModalAnswers::Step> steps = {[&](HWND) {
        looked = true;
        treeEnabled = enabled(CWLBDownloadDlg::kTreeId);
        for (const int id : others)
          if (enabled(id)) enabledWhileBusy.push_back(id);
      }};
      // A download ends with the question whether to view the folder, which is answered with No
      // here. Choosing an album asks nothing, and a step for it would stay unused.
      if (!c.treeWhileBusy) steps.push_back(lumira::test::ModalAnswers::Box(IDNO, &texts));
      // Once looked at, the progress box is waited out.
      lumira::test::ModalAnswers answers(steps, [&looked](HWND window) {
        // Before the look this is false, so the first progress box is handed to the step above.
        // Waited out from the start, the box would close without the step having seen the
        // controls.
        return looked && dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
      });
      if (c.treeWhileBusy)
        ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rome));
      else
        manager->SendMessage(WM_COMMAND, CWLBDownloadDlg::kDownloadAllId, 0);
    }
    Pump();
    ASSERT_TRUE(looked) << c.what;
    EXPECT_EQ(treeEnabled, c.treeWhileBusy) << c.what;
    // The streamed part is evaluated only when the check fails, and then the list has at least one
    // entry; that is why front() may stand here.
    EXPECT_TRUE(enabledWhileBusy.empty()) << c.what << ": control " << enabledWhileBusy.front();
    EXPECT_TRUE(enabled(CWLBDownloadDlg::kTreeId)) << c.what << ": afterwards";
    for (const int id : others) EXPECT_TRUE(enabled(id)) << c.what << ": control " << id << " afterwards";
    EXPECT_FALSE(manager->IsBusy()) << c.what;
  }
  EXPECT_EQ(lumira::test::TempDir::read(target.file("Forum.jpg")), "forum");
  tabs.DestroyWindow();
  accounts.SignOut();
}

// The page of the manager depends on two conditions, running services and an existing account, and
// the last two cases each take one away. Without the page its tab is both hidden and disabled.
// Nobody signs in here: an account in the list is enough.
TEST_F(OnlineTabs, TheImportWindowOffersTheManagerOnceAnAccountExists) {
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = "https://127.0.0.1:9/wlb";
  CWLBAccountManager accounts(ini, secrets, client, "tavik");
  const struct Case {
    const char* what;
    bool servicesOn;
    bool account;
  } cases[] = {
      {"an account", true, true},
      {"no account", true, false},
      {"the services off", false, true},
  };
  for (const Case& c : cases) {
    // Brings the one account manager into the state of the case. The second case deletes what the
    // first added, so the third adds the account again, at index 0 once more.
    if (c.account && accounts.GetAccountCount() == 0) {
      wlb::TWLBAccount account;
      account.login = "ann";
      ASSERT_EQ(accounts.Accounts().Add(account), 0);
    }
    if (!c.account)
      while (accounts.GetAccountCount() > 0) accounts.DeleteAccount(0);
    // The pages ask this function for the account manager; null stands for services that are off.
    COnlineImportPages pages([&]() -> CWLBAccountManager* { return c.servicesOn ? &accounts : nullptr; });
    // The import window finds the online pages through this registration. It is taken back at the
    // end of the round, before pages goes out of scope.
    SetImportOnlinePages(&pages);
    // The counters are shared and keep their values from case to case, so the test notes the value
    // before the window opens and expects exactly one more.
    CCRMInt& opened = NamedUsageCounter(12, "SetTab_DlgCount");
    CCRMInt& devices = NamedUsageCounter(12, "SetTab_Device");
    const UINT openedBefore = opened.GetCount(), devicesBefore = devices.GetCount();
    {
      CImportTabsDlg import(CImportTabsDlg::kDevices, std::string(), &main);
      ASSERT_TRUE(import.Create(CImportTabsDlg::kTemplateId, &main)) << c.what;
      const bool offered = c.servicesOn && c.account;
      EXPECT_EQ(import.GetOnlinePage() != nullptr, offered) << c.what;
      CWnd* tab = import.GetDlgItem(CImportTabsDlg::kTab2);
      EXPECT_EQ(Shown(tab), offered) << c.what;
      EXPECT_EQ(tab->IsWindowEnabled() != FALSE, offered) << c.what;
      if (offered) EXPECT_FALSE(Shown(import.GetOnlinePage()->GetWindow())) << c.what << ": hidden until chosen";
      EXPECT_EQ(opened.GetCount(), openedBefore + 1) << c.what;
      EXPECT_EQ(devices.GetCount(), devicesBefore + 1) << c.what << ": the device page, shown first";
      import.DestroyWindow();
    }
    SetImportOnlinePages(nullptr);
  }
}

// The import window's folder page: a start on it shows it with the two
// texts it was handed (the program's name in its explanation, the folder
// to start with), the tab counts, and its Cancel ends the window as a
// page does.
TEST_F(OnlineTabs, TheImportWindowsFolderPageIsAPageOfItsOwn) {
  // No online pages are registered, so what the window shows does not depend on accounts.
  SetImportOnlinePages(nullptr);
  CCRMInt& folderTab = NamedUsageCounter(12, "SetTab_DB");
  const UINT before = folderTab.GetCount();
  CImportTabsDlg import(CImportTabsDlg::kFolder, std::string(), &main);
  import.SetFolderTexts("Lumira", "C:\\Pictures");
  ASSERT_TRUE(import.Create(CImportTabsDlg::kTemplateId, &main));
  CDBScanDlg* folder = import.GetFolderPage();
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(Shown(folder));
  EXPECT_FALSE(Shown(import.GetDevicePage()));
  EXPECT_TRUE(import.GetDlgItem(CImportTabsDlg::kTab3)->IsWindowEnabled());
  EXPECT_EQ(folderTab.GetCount(), before + 1);
  CString text;
  folder->GetDlgItemText(CDBScanDlg::kExplanationId, text);
  // The beginning is compared, as the name handed in opens the explanation.
  EXPECT_EQ(std::string(text.GetString()).rfind("Lumira has to import", 0), 0u) << text.GetString();
  folder->GetDlgItemText(CDBScanDlg::kPathId, text);
  EXPECT_STREQ(text.GetString(), "C:\\Pictures");

  // To the devices and back: the same page, its texts kept.
  import.CheckRadioButton(CWLBTabsBase::kTab1, CImportTabsDlg::kTab3, CWLBTabsBase::kTab1);
  import.OnTab();
  EXPECT_FALSE(Shown(folder));
  EXPECT_TRUE(Shown(import.GetDevicePage()));
  import.CheckRadioButton(CWLBTabsBase::kTab1, CImportTabsDlg::kTab3, CImportTabsDlg::kTab3);
  import.OnTab();
  EXPECT_TRUE(Shown(folder));
  EXPECT_EQ(import.GetFolderPage(), folder);

  // Cancel is sent to the page and not to the window around it. The window then reports result 2
  // and, through the out parameter, the page on which it ended.
  folder->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Pump();
  int page = 0;
  EXPECT_EQ(import.GetResult(page), 2);
  EXPECT_EQ(page, CImportTabsDlg::kFolder);
  import.DestroyWindow();
  // The page made the program's settings; no count may wait for them at the
  // end of the run.
  ClearAllCRMCounters();
}

// Each case registers the pages, opens the print window on the order page and looks at what it
// offers. With the services off, the same start leaves both online tabs hidden and gives no page.
TEST_F(OnlineTabs, ThePrintWindowShowsTheOnlinePagesWhenRegistered) {
  const struct Case {
    const char* what;
    bool servicesOn;
  } cases[] = {{"services on", true}, {"services off", false}};
  for (const Case& c : cases) {
    COnlinePrintPages pages([&] { return c.servicesOn; });
    SetOnlinePrintPages(&pages);
    EXPECT_EQ(pages.Offers(IOnlinePrintPages::kPrintOrder), c.servicesOn) << c.what;
    EXPECT_FALSE(pages.Offers(1)) << "the local page is the print window's own";
    main.commands.clear();
    PRINTDLG setup;
    CPrintTabsDlg print(IOnlinePrintPages::kPrintOrder, nullptr, &setup, &main);
    ASSERT_TRUE(print.Create(CPrintTabsDlg::kTemplateId, &main)) << c.what;
    EXPECT_EQ(Shown(print.GetDlgItem(CPrintTabsDlg::kTab2)), c.servicesOn) << c.what;
    EXPECT_EQ(Shown(print.GetDlgItem(CPrintTabsDlg::kTab3)), c.servicesOn) << c.what;
    ITabPage* order = print.GetOnlinePage(IOnlinePrintPages::kPrintOrder);
    EXPECT_EQ(order != nullptr, c.servicesOn) << c.what;
    if (order) {
      EXPECT_EQ(print.GetCurrentTab(), IOnlinePrintPages::kPrintOrder) << c.what;
      EXPECT_TRUE(Shown(order->GetWindow())) << c.what;
      // The button lies on the page, but its command goes to the main window and the print window
      // ends with 2, just as this page behaves in the online album dialog.
      Click(*order->GetWindow(), CZQVPage::kOrderSelected);
      Pump();
      EXPECT_EQ(main.commands, (std::vector<UINT>{CZQVPage::kOrderCommand})) << c.what;
      EXPECT_EQ(print.GetResultCode(), 2) << c.what;
    }
    print.DestroyWindow();
    // Taken back before pages is destroyed at the end of the round; the registration would
    // otherwise point to an object that is gone.
    SetOnlinePrintPages(nullptr);
  }
}

}  // namespace
