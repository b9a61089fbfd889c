// The main window's remembered places and the requests a command line or a
// later start makes of it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "app/cmdline/CStartCommandLine.h"
#include "mainwnd/window/StartRequest.h"
#include "platform/files/DriveMap.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using mainwnd_test::MainWindow;

// Replaces the system's drive lookup, so the results do not depend on the machine's drives. It
// knows capital letters only: "e:\" would count as no drive, so the "/k e:\DCIM" case also needs
// the parser to capitalise the letter before asking.
UINT FakeDriveType(const char* root) {
  switch (root[0]) {
    case 'C': return DRIVE_FIXED;
    case 'E': return DRIVE_REMOVABLE;
    case 'F': return DRIVE_CDROM;
    default: return DRIVE_NO_ROOT_DIR;
  }
}

// The camera switch needs a removable or disc drive, while the browse switch takes the hard disk
// as well. Of a drive argument only the root remains: "/k e:\DCIM" gives the target "E:\". A
// switch counts only as a whole word, so "/kitten.jpg" stays a path.
TEST(StartRequest, DriveEventsAndPaths) {
  struct Case {
    const char* text;
    StartRequest::Kind kind;
    const char* target;
    const char* what;
  } cases[] = {
      {"", StartRequest::kNothing, "", "an empty line"},
      {"/k C:\\", StartRequest::kNothing, "", "a hard disk holds no camera"},
      {"/k nothing", StartRequest::kNothing, "", "no drive letter"},
      {"/k 1:\\", StartRequest::kNothing, "", "not a letter"},
      {"/k e:\\DCIM", StartRequest::kImportFromDrive, "E:\\", "a card"},
      {"--k F:\\", StartRequest::kImportFromDrive, "F:\\", "a disc, handed over with the long switch"},
      {"/exp C:\\", StartRequest::kExploreDrive, "C:\\", "any drive is browsed"},
      {"/exp none", StartRequest::kNothing, "", "browsing without a drive letter"},
      {"C:\\Photos\\a.jpg", StartRequest::kPath, "C:\\Photos\\a.jpg", "a path"},
      {"/kitten.jpg", StartRequest::kPath, "/kitten.jpg", "a name that only starts like the switch"},
  };
  for (const Case& c : cases) {
    const StartRequest request = ParseStartRequest(c.text, &FakeDriveType);
    EXPECT_EQ(request.kind, c.kind) << c.what;
    EXPECT_EQ(request.target, c.target) << c.what;
  }
}

// The three child windows' places are written to and read from one
// section, so a skin switch, which reads them again, keeps them.
TEST_F(MainWindow, ChildWindowPlacesLiveInTheirOwnSection) {
  Open();
  CRVIniFile user, skin;
  const std::string path = dir_.file("user.ini");
  ASSERT_TRUE(user.CRVIniFileOpen(platform::ToDrivePath(path).c_str()));
  // Window 664 is stored under the key VidMon and 2990 under SpecialFX, each as left, top, right,
  // bottom.
  window_->SetBitmapWndPlacement(664, RECT{10, 20, 310, 220});
  window_->SetBitmapWndPlacement(2990, RECT{5, 6, 105, 106});
  ASSERT_TRUE(window_->SaveWindowState(user));
  EXPECT_STREQ(user.GetString("ChildWindowPos_", "VidMon", ""), "10,20,310,220");
  EXPECT_STREQ(user.GetString("ChildWindowPos_", "SpecialFX", ""), "5,6,105,106");
  // The default "x" tells a stored "0" from a key that was never written.
  EXPECT_STREQ(user.GetString("ChildWindowPos_", "StableLinkedToMaster", "x"), "0");
  EXPECT_FALSE(user.HasSection("ChildWindowPos")) << "no second section to lose them in";
  EXPECT_FALSE(user.GetString("Windows", "MainDialog", "").IsEmpty()) << "the window's own place";
  // The second window starts without the first one's memory, so the places read below have to come
  // from the ini file.
  window_->DestroyWindow();

  Open();
  // Overwrites the place first: 10 and 220 can then only appear if LoadWindowState really sets it.
  window_->SetBitmapWndPlacement(664, RECT{0, 0, 0, 0});
  // No file was opened for skin, so the saved places can only come from user.
  window_->LoadWindowState(skin, user);
  RECT monitor{}, effects{}, photo{};
  ASSERT_TRUE(window_->GetBitmapWndPlacement(664, monitor));
  EXPECT_EQ(monitor.left, 10);
  EXPECT_EQ(monitor.bottom, 220);
  ASSERT_TRUE(window_->GetBitmapWndPlacement(2990, effects));
  EXPECT_EQ(effects.right, 105);
  // The lookup has to report failure for a window without a saved place, and equally for the id
  // 999.
  EXPECT_FALSE(window_->GetBitmapWndPlacement(2978, photo)) << "never saved";
  EXPECT_FALSE(window_->GetBitmapWndPlacement(999, photo));
}

TEST_F(MainWindow, AlwaysOnTopIsAnOptionOfTheWindowMenu) {
  Open();
  EXPECT_FALSE(window_->IsAlwaysOnTop());
  // SendMessage returns only after the command was handled, so the state can be read straight
  // away. The same command switches the option on and off.
  window_->SendMessage(WM_COMMAND, CKestruneDlg::kAlwaysOnTopCommand, 0);
  EXPECT_TRUE(window_->IsAlwaysOnTop());
  // Asks the real window for its style, so a flag that changed without moving the window to the
  // topmost ones would not be enough.
  EXPECT_TRUE(GetWindowLongPtr(window_->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  window_->SendMessage(WM_COMMAND, CKestruneDlg::kAlwaysOnTopCommand, 0);
  EXPECT_FALSE(window_->IsAlwaysOnTop());
}

TEST_F(MainWindow, LinkedFloatingWindowsFollowTheMainWindow) {
  Open();
  // A fixed starting point, away from the first target, so that each step is a real move.
  window_->MoveWindow(100, 100, 600, 400);
  window_->ShowWindow(SW_SHOW);
  window_->ToggleEqualizer();
  ASSERT_TRUE(window_->IsEqualizerShown()) << "the equaliser is the floating window here";
  struct Search {
    HWND owner;
    HWND found;
  } search{window_->GetSafeHwnd(), nullptr};
  // The one shown window the main window owns.
  EnumWindows(
      [](HWND top, LPARAM param) -> BOOL {
        // The callback captures nothing, as EnumWindows needs a plain function pointer; owner and
        // result travel through the LPARAM instead.
        auto* s = reinterpret_cast<Search*>(param);
        // The search runs on after a match and keeps the last one, so it is unambiguous only while
        // a single owned window is visible.
        if (top != s->owner && ::GetWindow(top, GW_OWNER) == s->owner && ::IsWindowVisible(top)) s->found = top;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  HWND equaliser = search.found;
  ASSERT_NE(equaliser, nullptr);
  const auto place = [&] {
    RECT rect{};
    ::GetWindowRect(equaliser, &rect);
    return POINT{rect.left, rect.top};
  };
  // The steps build on each other, so their order matters. While linked, the shift is the new
  // position minus the previous one: from 150,120 to 180,160 gives 30,40, and on to 170,160 gives
  // -10,0. The last step would give -70,-60 if the link were still on.
  const struct {
    const char* what;
    bool toggle;  // send "Link Windows" first
    bool checked;
    POINT moveTo;
    POINT shift;  // of the equaliser
  } steps[] = {
      {"unlinked: it stays", false, false, {150, 120}, {0, 0}},
      {"linked: it moves by as much", true, true, {180, 160}, {30, 40}},
      {"a second move", false, true, {170, 160}, {-10, 0}},
      {"unlinked again", true, false, {100, 100}, {0, 0}},
  };
  for (const auto& step : steps) {
    if (step.toggle) window_->SendMessage(WM_COMMAND, CKestruneDlg::kLinkWindowsCommand, 0);
    EXPECT_EQ(window_->GetCommandMap().IsChecked(CKestruneDlg::kLinkWindowsCommand), step.checked) << step.what;
    // Taken after the toggle, so the difference covers the main window's move alone.
    const POINT before = place();
    // SWP_NOSIZE makes the two zeros for width and height count for nothing; only the position
    // changes.
    window_->SetWindowPos(nullptr, step.moveTo.x, step.moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const POINT after = place();
    EXPECT_EQ(after.x - before.x, step.shift.x) << step.what;
    EXPECT_EQ(after.y - before.y, step.shift.y) << step.what;
  }
  window_->ToggleEqualizer();
}

TEST_F(MainWindow, CommandLinePathsThatOpenNothing) {
  Open();
  // A path in the test's own folder under a name the test never creates.
  const std::string missing = platform::ToDrivePath(dir_.file("gone.jpg"));
  struct Case {
    std::string text;
    DWORD switches;
    const char* what;
  } cases[] = {
      {"", 0, "nothing given"},
      {missing, 0, "a path that does not exist"},
      {missing, kCmdPlay, "\"p\" adds nothing"},
      {"/k C:\\", 0, "a hard disk handed over as a camera"},
      {"/k no drive", 0, "a drive event without a letter"},
  };
  // Every case must return false: neither the play switch nor a drive event may turn a request
  // with nothing to open into a success.
  for (const Case& c : cases) EXPECT_FALSE(window_->OpenCommandLine(c.text.c_str(), true, c.switches)) << c.what;
}

}  // namespace
