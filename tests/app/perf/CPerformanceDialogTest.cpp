/*
 * Runs the performance window on a headless display and steers it as a user would, by sending it
 * menu commands and a timer message. The meters are local objects that enter the window's list
 * when they are constructed, so each test creates its meters before it looks at rows. The window
 * is one shared instance, and closing it after a test keeps rows and choices from carrying over.
 * What reaches the disk is checked from outside the window: the settings with crudini, the dump by
 * reading the log file.
 */
#include "app/perf/CPerformanceDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

class PerformanceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  // The window has to close while the display is still running. HasInstance avoids creating a
  // window just to close it.
  void TearDown() override {
    if (CPerformanceDialog::HasInstance()) CPerformanceDialog::GetInstance()->OnApplicationClosing();
    lumira::display::StopDisplay();
  }
  static CPerformanceDialog& Window() { return *CPerformanceDialog::GetInstance(); }
  static std::string RowText(int index) {
    char text[256] = {};
    ::GetWindowText(Window().GetRow(index), text, sizeof text);
    return text;
  }
  // Client height for `rows` rows.
  static void SizeForRows(int rows) {
    RECT window{0, 0, 0, 0}, client{0, 0, 0, 0};
    Window().GetWindowRect(&window);
    Window().GetClientRect(&client);
    // MoveWindow takes the outer height, so the frame and caption are measured and added to the
    // client height. Four rows need 4 * 18 + 10 = 82 and six need 118.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    Window().MoveWindow(window.left, window.top, window.right - window.left, frame + rows * 18 + 10);
  }
};

// The meters are created out of order on purpose. Sorting by group puts Database before Render
// and, within Render, Blit before Zoom, each group under its own heading.
TEST_F(PerformanceDialogTest, GroupsSortedWithHeadingsAndScrollBar) {
  CAsynchPerformanceMeter a("Zoom", 10, "Render", nullptr, 0);
  CAsynchPerformanceMeter b("Blit", 10, "Render", nullptr, 0);
  CAsynchPerformanceMeter c("Query", 10, "Database", nullptr, 0);
  Window().ToggleVisible();
  ASSERT_TRUE(Window().GetSafeHwnd());
  EXPECT_TRUE(Window().IsWindowVisible());
  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdSortByGroup, 0);
  SizeForRows(4);
  // Row 3 is read below, so the test stops here if fewer than four row windows exist.
  // GetDisplayRows differs in that it counts the rows there are to show, fitting or not.
  ASSERT_GE(Window().GetRowCount(), 4);
  EXPECT_EQ(Window().GetDisplayRows(), 5) << "three meters and two headings";
  EXPECT_TRUE(Window().GetStyle() & WS_VSCROLL) << "rows for four only";
  // Refreshes the rows directly, so the test need not wait for the timer.
  Window().UpdateView();
  EXPECT_EQ(RowText(0), " ----------------- Database  ----------------- ");
  EXPECT_EQ(RowText(1).substr(0, 5), "Query");
  EXPECT_EQ(RowText(2), " ----------------- Render  ----------------- ");
  EXPECT_EQ(RowText(3).substr(0, 4), "Blit");
  EXPECT_FALSE(::IsWindowEnabled(Window().GetRow(1))) << "not run since its last report";

  SizeForRows(6);
  EXPECT_FALSE(Window().GetStyle() & WS_VSCROLL) << "all rows fit";
  // Sends the timer message by hand. Only the first 23 characters of the caption are compared,
  // because the figure behind them changes from run to run.
  Window().SendMessage(WM_TIMER, CPerformanceDialog::kTimerId, 0);
  CString caption;
  Window().GetWindowText(caption);
  EXPECT_EQ(std::string(caption.GetString()).substr(0, 23), "Performance: CPU Usage ");

  Window().ToggleVisible();
  EXPECT_FALSE(Window().IsWindowVisible());
}

// Follows a group that is switched off from the menu to the settings file and back. Only the
// refusal is stored, so a missing key means allowed.
TEST_F(PerformanceDialogTest, DisallowedGroupIsFilteredAndWritten) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  CAsynchPerformanceMeter a("Zoom", 10, "Render", nullptr, 0);
  CAsynchPerformanceMeter b("Query", 10, "Database", nullptr, 0);
  ASSERT_TRUE(Window().Open());
  // Without sorting there are no headings, so the row count equals the number of meters.
  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdUnsorted, 0);
  EXPECT_EQ(Window().GetDisplayRows(), 2);
  // Groups are listed by name: Database is 13000, Render 13001.
  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdFirstGroup + 1, 0);
  EXPECT_FALSE(Window().IsGroupAllowed("Render"));
  EXPECT_EQ(Window().GetDisplayRows(), 1) << "gone at once";
  Window().SaveMenuChoices();

  std::string settings;
  // The settings path is in drive form, while crudini needs the Linux path.
  ASSERT_TRUE(platform::ToLinuxPath(GetConfigurationManager()->GetProgramSettingsPath().GetFullPathString().GetString(),
                                    settings));
  EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", settings, "PerformanceMeter", "Render_Allowed"}), "0\n");
  // For a missing key crudini prints nothing to its standard output, hence the empty string.
  EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", settings, "PerformanceMeter", "Database_Allowed"}), "")
      << "allowed groups are not written";

  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdAllowAll, 0);
  EXPECT_EQ(Window().GetDisplayRows(), 2);
  // The two sort orders exclude each other. Choosing by group after by thread must clear the
  // thread flag, so the mask leaves a single bit.
  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdSortByThread, 0);
  Window().SendMessage(WM_COMMAND, CPerformanceDialog::kCmdSortByGroup, 0);
  EXPECT_EQ(Window().GetFlags() & (CPerformanceDialog::kSortByGroup | CPerformanceDialog::kSortByThread),
            CPerformanceDialog::kSortByGroup);
}

TEST_F(PerformanceDialogTest, DumpWithoutNameAppendsToTheDaysFile) {
  // 5 March 2024, noon UTC, in FILETIME ticks.
  platform::TestClock clock(1000, 133541136000000000ull);
  // Noon keeps the date on the 5th in UTC and in local time less than twelve hours away from it,
  // so the file name and the heading hold in those zones.
  platform::Clock::Install(&clock);
  CAsynchPerformanceMeter meter("Import", 10, "Files", nullptr, 0);
  // A null name and an empty one both mean the file of the day, so the two dumps share a file.
  Window().Dump(nullptr);
  Window().Dump("");
  // The clock is a local object and must be uninstalled before the test ends.
  platform::Clock::Install(nullptr);

  std::string folder;
  ASSERT_TRUE(platform::ToLinuxPath(GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString(),
                                    folder));
  const std::string text = lumira::test::TempDir::read(folder + "/Profil_2024_03_05.log");
  size_t finished = 0;
  for (size_t at = text.find("Dump finished"); at != std::string::npos; at = text.find("Dump finished", at + 1))
    ++finished;
  // Two end marks show that the second dump was added behind the first and did not replace it.
  EXPECT_EQ(finished, 2u) << text;
  EXPECT_NE(text.find("Dumping current state of PerformanceCounter to File \t\t05.03.2024"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Import"), std::string::npos) << "the meters' reports";
}

}  // namespace
