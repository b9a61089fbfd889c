// The news host on a main window of the test's own (headless): the feed's
// items arrive through the fetch thread and a posted message, an item's
// link opens only as a web address, the program commands post their main
// window commands and nothing else, and the read and deleted marks survive
// a new host reading the same user settings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "gfx/dib/CRV_DIB.h"
#include "online/news/CRV_NFC_RVTLCViewItem.h"
#include "online/news/CRV_NewsFeedCenterDlg.h"
#include "online/news/CRV_NewsFeedCenterDlgView.h"
#include "online/news/CRV_NewsFeedControl.h"
#include "online/news/CTessoNewsFeedDlg.h"
#include "online/news/INewsFeedItem.h"
#include "online/news/INewsFeedItemsCollection.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CWnd.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

// The host gets this as its clock, so the outcome does not depend on the day the test runs.
constexpr int64_t kNow = 1800000000;

// The main window's side: what reaches it.
class RecordingMainWindow : public CWnd {
 public:
  // The window is visible because a child window counts as visible only when its parents are, and
  // the tests ask the host IsWindowVisible.
  RecordingMainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
  ~RecordingMainWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CTessoNewsFeedDlg::kOpenAddressMessage) {
      // The address comes as a char array whose ownership passes with the message: the receiver
      // frees it. The sender cannot, as a posted message is handled after the sender has moved on.
      std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
      received.push_back("open " + std::string(text.get()));
      return 0;
    }
    if (message == CTessoNewsFeedDlg::kSlideshowMessage) {
      received.push_back("slideshow");
      return 0;
    }
    // Only commands without a control handle are recorded, by the number in the low word, so
    // "command 35095" stands for WM_COMMAND with that id.
    if (message == WM_COMMAND && !lParam) {
      received.push_back("command " + std::to_string(LOWORD(wParam)));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Entries stay in order of arrival and pile up until a test clears them.
  std::vector<std::string> received;
};

// The entry is valid from 100 seconds before kNow to 100 seconds after it, so it is current for
// the host's fixed clock.
wlb::NewsEntry Entry(int32_t id, int32_t kind, const std::string& title, const std::string& link) {
  wlb::NewsEntry entry;
  entry.id = id;
  entry.category = 1;
  entry.linkKind = kind;
  entry.title = title;
  entry.link = link;
  entry.start = {wlb::NewsDate::kAbsolute, kNow - 100, 0, 0};
  entry.end = {wlb::NewsDate::kAbsolute, kNow + 100, 0, 0};
  return entry;
}

class NewsHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }

  // Each call makes a new host on the same settings file, which is how a later host finds the
  // marks of an earlier one. The callbacks hold the fixture, so a host must not outlive the test
  // body. Whatever the first fetch depends on has to be set before the call.
  std::unique_ptr<CTessoNewsFeedDlg> MakeHost() {
    CTessoNewsFeedDlg::Environment env;
    env.servicesOn = [this] { return servicesOn; };
    // Only the product number is answered; for other settings the host gets an empty string, as if
    // they were not set.
    env.installSetting = [this](const char* section, const char* key) {
      return std::string(section) == "Install" && std::string(key) == "productno" ? productNumber : std::string();
    };
    env.productInfo = [] { return std::string("Lumira 1.0*tavik"); };
    env.openUserSettings = [this](CRVIniFile& file) {
      return file.CRVIniFileOpen(platform::ToDrivePath(dir.file("lumira.ini")).c_str());
    };
    env.makeFetch = [this]() -> CRV_NewsFeedCollectionSynchronizer::Fetch {
      // This counts the fetch functions handed out, not the fetches run, so zero means that the
      // host did not even prepare one.
      ++fetchesMade;
      // Read when the fetch starts, which follows every change the test makes.
      return [this](const std::string&, const std::string& product, bool, const std::atomic<bool>&,
                    std::vector<wlb::NewsEntry>& out) {
        {
          // The fetch runs on a thread of its own while the test reads the list on the GUI thread,
          // so both sides take this lock.
          std::lock_guard hold(productsLock);
          productsAsked.push_back(product);
        }
        out = entries;
        return true;
      };
    };
    env.clock = [] { return kNow; };
    env.help = [this](UINT topic) { helpTopics.push_back(topic); };
    auto host = std::make_unique<CTessoNewsFeedDlg>(env, &main);
    // EXPECT is used because a fatal gtest assertion returns without a value, which a function
    // with a result does not allow.
    EXPECT_TRUE(host->Create(CTessoNewsFeedDlg::kTemplateId, &main));
    return host;
  }

  // The GUI thread's loop until `done`; false when it did not come.
  bool PumpUntil(const std::function<bool()>& done) {
    // Each round waits at most 5 ms, so 2000 rounds give up after about ten seconds of waiting. A
    // message ends the wait early, and the condition is tested before each round, so success
    // returns at once.
    for (int round = 0; round < 2000 && !done(); ++round) {
      MSG message{};
      while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return done();
  }
  // This handles what is already queued and does not wait, which is enough for messages posted on
  // this thread but not for a fetch.
  void Pump() {
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
  }
  // The value -1 means there is no control or collection yet, as distinct from 0 for an empty one.
  // Deleted items are still counted.
  static int Items(CTessoNewsFeedDlg& host) {
    CRV_NewsFeedControl* control = host.GetNewsControl();
    return control && control->GetCollection() ? control->GetCollection()->GetCount() : -1;
  }
  // This needs a running news control with its collection; wait until Items gives the expected
  // count before asking for an item.
  static INewsFeedItem* ItemById(CTessoNewsFeedDlg& host, int32_t id) {
    return host.GetNewsControl()->GetCollection()->FindById(id);
  }

  lumira::test::TempDir dir;
  // The fixture is built anew for each test and after SetUpTestSuite, so the display is up when
  // this window is created.
  RecordingMainWindow main;
  bool servicesOn = true;
  std::string productNumber;
  std::mutex productsLock;
  std::vector<std::string> productsAsked;
  int fetchesMade = 0;
  std::vector<UINT> helpTopics;
  // The first title contains characters that mean something in markup. The three links are a web
  // address, a program command and a file address that must not be opened.
  std::vector<wlb::NewsEntry> entries = {Entry(1, 1, "a<b & c", "https://127.0.0.1/offer"),
                                         Entry(2, 2, "Tour", "CMD_OPEN_TORVAN"),
                                         Entry(3, 1, "Bad link", "file:///etc/passwd")};
};

TEST_F(NewsHost, StaysOffUntilTheServicesAreOn) {
  servicesOn = false;
  auto host = MakeHost();
  // With the services off, creating the host makes no control, prepares no fetch and shows no
  // window.
  EXPECT_EQ(host->GetNewsControl(), nullptr);
  EXPECT_EQ(fetchesMade, 0);
  EXPECT_FALSE(host->IsWindowVisible());
  servicesOn = true;
  // Changing the flag alone has no effect; the host has to be told before it asks servicesOn
  // again.
  host->OnServicesChanged();
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
  EXPECT_TRUE(host->IsWindowVisible());
  // The five-minute tick fetches again: the service's new item arrives.
  entries.push_back(Entry(4, 1, "later", "https://127.0.0.1/later"));
  // The tick is called directly, so the test need not wait out the five minutes.
  host->OnDelayTick();
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 4; }));
  // Once the delay is over, the main window's request counts once.
  host->RefreshCounted();
  host->RefreshCounted();
  // The fetch is allowed to finish before the services are switched off.
  ASSERT_TRUE(PumpUntil([&] { return !host->GetNewsControl()->GetSynchronizer()->IsFetching(); }));
  servicesOn = false;
  host->OnServicesChanged();
  // Switching off removes the control altogether, so callers have to be ready for null here.
  EXPECT_EQ(host->GetNewsControl(), nullptr);
  EXPECT_FALSE(host->IsWindowVisible());
}

// The news are asked for the installation's product number; without one
// for the product text the service is told at sign-in.
TEST_F(NewsHost, AsksForTheNewsOfTheProduct) {
  for (const char* number : {"", "P-123"}) {
    // The number is set before the host is made, because the first fetch already asks with it.
    productNumber = number;
    auto host = MakeHost();
    ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
    // The lock is declared after the host and so is released before the host is destroyed; the
    // fetch thread is not kept waiting for it during the teardown.
    std::lock_guard hold(productsLock);
    ASSERT_FALSE(productsAsked.empty());
    // The empty string starts with its terminator, so that round expects the product text; "P-123"
    // is expected as it stands.
    EXPECT_EQ(productsAsked.back(), *number ? number : "Lumira 1.0*tavik");
  }
}

TEST_F(NewsHost, CarriesOutTheItemsActions) {
  auto host = MakeHost();
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
  const struct Case {
    const char* what;
    int kind;
    std::string text;
    std::vector<std::string> received;
    size_t helpCalls;
  } cases[] = {
      {"the overview, and no help page", tagsRVNewsFeedAction::kRunCommand, "CMD_OPEN_TORVAN", {"command 35095"}, 0},
      {"the tutorial", tagsRVNewsFeedAction::kRunCommand, "CMD_PLAY_MAINTUTORIAL", {"command 35098"}, 0},
      {"the slideshow", tagsRVNewsFeedAction::kRunCommand, "CMD_OPEN_LIVRA", {"slideshow"}, 0},
      {"the update check", tagsRVNewsFeedAction::kRunCommand, "CMD_AUTOUPDATE", {"command 34245"}, 0},
      {"a command of another case", tagsRVNewsFeedAction::kRunCommand, "cmd_open_torvan", {}, 0},
      {"an unknown command", tagsRVNewsFeedAction::kRunCommand, "CMD_FORMAT_DISK", {}, 0},
      {"a web address", tagsRVNewsFeedAction::kOpenAddress, "https://127.0.0.1/offer",
       {"open https://127.0.0.1/offer"}, 0},
      {"a file", tagsRVNewsFeedAction::kOpenAddress, "file:///etc/passwd", {}, 0},
      {"a script", tagsRVNewsFeedAction::kOpenAddress, "javascript:alert(1)", {}, 0},
      {"a program", tagsRVNewsFeedAction::kOpenAddress, "/usr/bin/xterm", {}, 0},
      {"an empty address", tagsRVNewsFeedAction::kOpenAddress, "", {}, 0},
      {"the help", tagsRVNewsFeedAction::kHelp, "", {}, 1},
  };
  // An empty received list means that the action was swallowed: the main window gets neither a
  // command nor an address.
  for (const Case& c : cases) {
    main.received.clear();
    helpTopics.clear();
    tagsRVNewsFeedAction action;
    action.kind = c.kind;
    action.text = c.text;
    // The result is true even for refused actions, so it tells that the action was dealt with and
    // not that something was opened.
    EXPECT_TRUE(host->OnItemAction(nullptr, &action)) << c.what;
    // The messages to the main window are posted, so nothing is recorded until the queue has been
    // emptied.
    Pump();
    EXPECT_EQ(main.received, c.received) << c.what;
    EXPECT_EQ(helpTopics.size(), c.helpCalls) << c.what;
    if (c.helpCalls) EXPECT_EQ(helpTopics[0], CTessoNewsFeedDlg::kHelpTopic);
  }

  // Through the news center: the link of the item clicked, which is read
  // from then on.
  main.received.clear();
  tagsRVNewsFeedViewAction click;
  click.code = tagsRVNewsFeedViewAction::kLink;
  // These are plain pointers to items of the control's collection, usable only while that
  // collection holds them.
  click.items = {ItemById(*host, 1)};
  click.linkText = "https://127.0.0.1/offer";
  // The click takes the longer way, from the control through the host to the main window, and
  // marks the item read on the way.
  host->GetNewsControl()->OnViewAction(nullptr, &click);
  Pump();
  EXPECT_EQ(main.received, (std::vector<std::string>{"open https://127.0.0.1/offer"}));
  EXPECT_TRUE(ItemById(*host, 1)->IsRead());
}

TEST_F(NewsHost, KeepsReadAndDeletedMarksForTheNextRun) {
  {
    auto host = MakeHost();
    ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
    CRV_NewsFeedCenterDlg* center = host->GetNewsControl()->GetView()->GetCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->GetRowCount(), 3);
    tagsRVNewsFeedViewAction click;
    click.code = tagsRVNewsFeedViewAction::kLink;
    click.items = {ItemById(*host, 1)};
    host->GetNewsControl()->OnViewAction(nullptr, &click);
    tagsRVNewsFeedViewAction remove;
    remove.code = tagsRVNewsFeedViewAction::kDelete;
    remove.items = {ItemById(*host, 2)};
    host->GetNewsControl()->OnViewAction(nullptr, &remove);
    // The answer comes back in the action itself, so the caller must look at it after the call.
    EXPECT_TRUE(remove.confirmed);
    Pump();
    // The first host is torn down before the file is read, so the marks found later can only come
    // from the saved settings.
    host->DestroyWindow();
  }
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("lumira.ini")).c_str()));
  // All three items are stored, the deleted one as well. Without its record the item would look
  // new when the service sends it again.
  EXPECT_EQ(ini.GetInt("NewsFeedControl", "ItemCount", 0), 3);

  // The service serves the deleted item again: it stays deleted.
  auto host = MakeHost();
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
  EXPECT_TRUE(ItemById(*host, 1)->IsRead());
  EXPECT_TRUE(ItemById(*host, 2)->IsDeleted());
  EXPECT_FALSE(ItemById(*host, 3)->IsRead());
  // Three items less the deleted one leave two rows, although Items above still gives 3.
  EXPECT_EQ(host->GetNewsControl()->GetView()->GetCenter()->GetRowCount(), 2);
  // Item 1 was read; item 2 was deleted unread and still counts, so items 2 and 3 make two.
  EXPECT_EQ(host->GetNewsControl()->CountUnread(), 2);
}

// Once the quiet time is over the news button names the selected unread
// item's kind (its teaser when it has one) and its icon blinks that kind's
// two frames three times; with nothing unread it says "News" and shows
// the first frame.
TEST_F(NewsHost, TheButtonNamesAndBlinksTheSelectedItemsKind) {
  auto host = MakeHost();
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
  CRV_UniButton& button = host->GetNewsButton();
  // The skin makes the button; without one the test does.
  if (!button.GetSafeHwnd()) ASSERT_TRUE(button.SubclassDlgItem(CTessoNewsFeedDlg::kNewsButtonId, host.get()));
  CRV_DIB strip;
  // The strip is 48 by 8 pixels and is split below into six frames of 8 by 8, two for each of the
  // three kinds.
  ASSERT_TRUE(strip.Create(6 * 8, 8, 24, 0));
  const RECT part{0, 0, 6 * 8, 8};
  ASSERT_TRUE(button.CRVAnimatedIconControl::SetBitmap(&strip, &part, 6));
  CRV_NewsFeedControl& control = *host->GetNewsControl();
  control.SetShowTeaser(true);
  const struct Case {
    int32_t type;
    const char* teaser;
    const char* caption;
    // The first frame of the pair for a kind is 2 * (3 - type): type 3 blinks 0 and 1, type 2
    // blinks 2 and 3, type 1 blinks 4 and 5.
    unsigned first;
  } cases[] = {
      {3, "", "Offer", 0}, {2, "", "Support", 2}, {1, "", "Tips", 4}, {2, "Help is here", "Help is here", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // All three items get the same kind and teaser, so the result does not depend on which one is
    // selected.
    for (int32_t id : {1, 2, 3}) {
      ItemById(*host, id)->SetType(c.type);
      ItemById(*host, id)->SetTeaser(c.teaser);
    }
    control.UpdateButton();
    EXPECT_EQ(control.GetView()->GetButtonCaption(), c.caption);
    // The first frame must be there as soon as UpdateButton returns, while the second appears only
    // as the message loop runs.
    EXPECT_EQ(button.GetFrame(), c.first);
    EXPECT_TRUE(PumpUntil([&] { return button.GetFrame() == c.first + 1; })) << "the second frame follows";
  }
  for (int32_t id : {1, 2, 3}) ItemById(*host, id)->SetRead(true);
  control.UpdateButton();
  EXPECT_EQ(control.GetView()->GetButtonCaption(), "News");
  // The last case left the button on frame 2 or 3, so 0 shows that it was really set back.
  EXPECT_EQ(button.GetFrame(), 0u);
}

TEST_F(NewsHost, TheNewsCenterCountsAndStepsThroughItsRows) {
  entries.clear();
  auto host = MakeHost();
  // There is no need to wait for the fetch: with no entries the center has no rows before it and
  // none after it.
  CRV_NewsFeedCenterDlg* center = host->GetNewsControl()->GetView()->GetCenter();
  ASSERT_NE(center, nullptr);
  // This lambda and the next hold center by reference, so they follow when the variable is set
  // again after the restart below.
  const auto caption = [&] {
    CString text;
    center->GetDlgItem(center->ControlId(CRV_NewsFeedCenterDlg::kDescriptionCaption))->GetWindowText(text);
    return std::string(text.GetString());
  };
  const auto enabled = [&](CRV_NewsFeedCenterDlg::Control control) {
    return center->GetDlgItem(center->ControlId(control))->IsWindowEnabled() != FALSE;
  };
  // No news: the placeholder row, counted as none.
  EXPECT_EQ(center->GetRowCount(), 0);
  EXPECT_EQ(caption(), "News: 0/0");
  EXPECT_FALSE(enabled(CRV_NewsFeedCenterDlg::kDelete));
  EXPECT_FALSE(enabled(CRV_NewsFeedCenterDlg::kPrevious));
  EXPECT_FALSE(enabled(CRV_NewsFeedCenterDlg::kNext));
  EXPECT_EQ(host->GetNewsControl()->GetView()->GetButtonCaption(), "News");
  EXPECT_EQ(host->TooltipText(), "No new messages.");

  // Three rows, the caret on the second: both directions open.
  entries = {Entry(1, 1, "first", "https://127.0.0.1/1"), Entry(2, 1, "second", "https://127.0.0.1/2"),
             Entry(3, 1, "third", "https://127.0.0.1/3")};
  // Stopping and starting again brings a new fetch, which delivers the three entries set above.
  host->StopNewsFeed();
  ASSERT_TRUE(host->StartNewsFeed());
  ASSERT_TRUE(PumpUntil([&] { return Items(*host) == 3; }));
  // The restart may have replaced the view, so the old pointer is not kept.
  center = host->GetNewsControl()->GetView()->GetCenter();
  EXPECT_EQ(center->GetRowCount(), 3);
  // The caption counts rows from 1, and the caret starts on the first, so there is nothing before
  // it to step to.
  EXPECT_EQ(caption(), "News: 1/3");
  EXPECT_FALSE(enabled(CRV_NewsFeedCenterDlg::kPrevious));
  center->StepCaret(1);
  EXPECT_EQ(caption(), "News: 2/3");
  EXPECT_EQ(host->TooltipText(), "second");
  EXPECT_TRUE(enabled(CRV_NewsFeedCenterDlg::kPrevious));
  EXPECT_TRUE(enabled(CRV_NewsFeedCenterDlg::kNext));
  EXPECT_TRUE(enabled(CRV_NewsFeedCenterDlg::kDelete));
  // From row 2 the first step reaches row 3; the second has nowhere to go and leaves the caret
  // there.
  center->StepCaret(1);
  center->StepCaret(1);
  EXPECT_EQ(caption(), "News: 3/3");
  EXPECT_FALSE(enabled(CRV_NewsFeedCenterDlg::kNext));

  // Over a row's hyperlink the pointer shows the link cursor, over its
  // title the arrow. The row at the list's top is drawn where it shows.
  CWnd* listWindow = center->GetList().GetControlWindow();
  ASSERT_NE(listWindow, nullptr);
  auto* shown = dynamic_cast<CRV_NFC_RVTLCViewItem*>(center->GetList().HitTest(20, 20));
  ASSERT_NE(shown, nullptr);
  {
    CClientDC dc(listWindow);
    // The row is drawn by a direct call, because its layout comes into being only when it is
    // drawn, and the pointer checks below need that layout.
    const RECT first{0, 0, CRV_NewsFeedCenterDlg::kRowWidth, CRV_NewsFeedCenterDlg::kRowHeight};
    center->OnListDrawElement(CRV_Sender(), &dc, first, 0, shown);
  }
  ASSERT_NE(shown->laidOut, nullptr) << "the row was drawn";
  // System cursors are shared, so the same handle comes back each time and handles can be
  // compared.
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const auto cursorAt = [&](int x, int y) {
    POINT screen{x, y};
    // The row's layout is in the list window's coordinates, while TrackPointer takes a screen
    // position.
    listWindow->ClientToScreen(&screen);
    return center->TrackPointer(screen);
  };
  EXPECT_EQ(cursorAt(shown->layoutRect.left + 2, shown->layoutRect.top + 4), arrow) << "the title";
  int overLink = 0;
  // Where the link falls depends on the font, so the row is searched at every second pixel instead
  // of at one fixed point.
  for (int y = shown->layoutRect.top; y < shown->layoutRect.bottom; y += 2)
    for (int x = shown->layoutRect.left; x < shown->layoutRect.right; x += 2)
      if (cursorAt(x, y) != arrow) ++overLink;
  EXPECT_GT(overLink, 0) << "no place of the row shows the link cursor";

  // The caret row removed from the end moves the caret to the row before.
  INewsFeedItem* last = center->GetCaretItem();
  ASSERT_NE(last, nullptr);
  center->RemoveRow(last);
  EXPECT_EQ(center->GetRowCount(), 2);
  // The caret was on row 3 of 3 and now stands on row 2 of 2, so it never points past the end.
  EXPECT_EQ(caption(), "News: 2/2");

  // A row stays bold until its item is read, in the markup it shows.
  CRV_NFC_RVTLCViewItem* row = dynamic_cast<CRV_NFC_RVTLCViewItem*>(center->GetList().GetItemAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(center->RowMarkup(*row).find("<bold>"), std::string::npos);
  // The markup is asked for again after the change, so it has to follow the item's present state.
  row->Item()->SetRead(true);
  EXPECT_EQ(center->RowMarkup(*row).find("<bold>"), std::string::npos);
}

}  // namespace
