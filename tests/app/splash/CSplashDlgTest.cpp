// The splash window from the program's skin: its step text and colours,
// the dots of its start line, the Info page and its Exit button.
#include "app/splash/CSplashDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The callbacks that Services() hands out write into this fixture, so a splash window must not
// outlive it; the tests keep theirs as locals.
class SplashTest : public testing::Test {
 protected:
  // The skin is generated afresh for each test. The exit code starts at -1, so a run that never
  // reports one counts as failed, and a failed assertion here keeps the test body from running.
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir_.file("Skins/Default")}, &code);
    ASSERT_EQ(code, 0);
  }
  CSplashDlg::Services Services() {
    CSplashDlg::Services s;
    s.programFolder = platform::ToDrivePath(dir_.path().string());
    // Both folders name the same skin, so a value cannot come from a second one.
    s.skinFolder = s.defaultSkinFolder = platform::ToDrivePath(dir_.file("Skins/Default"));
    s.openAddress = [this](const std::string& address) { opened_.push_back(address); };
    s.showHelp = [this](UINT context) { help_.push_back(context); };
    return s;
  }

  TempDir dir_;
  std::vector<std::string> opened_;
  std::vector<UINT> help_;
};

TEST_F(SplashTest, TakesItsFaceAndColoursFromTheSkin) {
  CSplashDlg splash(Services());
  ASSERT_TRUE(splash.Show());
  RECT rect{};
  splash.GetWindowRect(&rect);
  EXPECT_EQ(rect.right - rect.left, 400) << "fitted to the skin's picture";
  EXPECT_EQ(rect.bottom - rect.top, 260);
  EXPECT_EQ(splash.GetStatusBackground(), RGB(31, 34, 40));
  // The list needs one element type, hence the conversion of the two standard button ids to UINT.
  for (UINT id : {CSplashDlg::kInfoId, UINT{IDCANCEL}, UINT{IDOK}, CSplashDlg::kTextId, CSplashDlg::kMessageId})
    EXPECT_NE(splash.GetDlgItem(static_cast<int>(id)), nullptr) << id;
  splash.SetStatusText("Load skin bitmaps");

  // A skin without the colour keeps the default step background.
  dir_.write("Plain/surface.ini", "[SplashDlg]\r\nText=24,176,376,196\r\n");
  CSplashDlg::Services plain = Services();
  // Both folders are replaced; with the program's skin left as the default, its colour could still
  // be found there.
  plain.skinFolder = plain.defaultSkinFolder = platform::ToDrivePath(dir_.file("Plain"));
  CSplashDlg other(plain);
  ASSERT_TRUE(other.Show());
  EXPECT_EQ(other.GetStatusBackground(), RGB(208, 208, 213));
}

TEST_F(SplashTest, TheStartLineCountsDotsOnceASecondAndStartsAgain) {
  CSplashDlg splash(Services());
  ASSERT_TRUE(splash.Show());
  // The ticks are sent directly and the loop pumps no messages, so no real timer tick gets between
  // them. Nine ticks count 1 to 9 and the tenth goes back to 0.
  std::vector<int> seen;
  for (int tick = 0; tick < 10; ++tick) {
    splash.SendMessage(WM_TIMER, CSplashDlg::kDotsTimer, 0);
    seen.push_back(splash.GetDotCount());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(SplashTest, InfoOpensTheEditionsPageUnlessItIsNotFound) {
  struct Case {
    const char* url;
    size_t opened;
  } cases[] = {{"NotFound.html", 0}, {"notfound", 0}, {"https://lumira.example/edition", 1}};
  // The ini is written before the window is made, and opened_ is emptied so that the count belongs
  // to this address alone. "NotFound.html" and "notfound" both open nothing, so neither case nor
  // extension matters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    dir_.write("e-mode.ini", std::string("[Tavik]\nSplashUrl=") + c.url + "\n");
    opened_.clear();
    CSplashDlg splash(Services());
    ASSERT_TRUE(splash.Show());
    splash.SendMessage(WM_COMMAND, CSplashDlg::kInfoId, 0);
    EXPECT_EQ(opened_.size(), c.opened);
  }
  CSplashDlg splash(Services());
  ASSERT_TRUE(splash.Show());
  splash.SendMessage(WM_COMMAND, CSplashDlg::kReadHelpCommand, 0);
  EXPECT_EQ(help_, (std::vector<UINT>{98381}));
}

TEST_F(SplashTest, ExitEndsTheWindow) {
  CSplashDlg splash(Services());
  ASSERT_TRUE(splash.Show());
  // The handle is taken while the window lives, because IsWindow needs it after the command has
  // ended the window.
  const HWND window = splash.GetSafeHwnd();
  splash.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
