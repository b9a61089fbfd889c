// The welcome dialog of the first starts: what the skin and the
// installation configure for it, and what it returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigator/firststart/CFirstStartDlg.h"
#include "navigator/firststart/FirstStartContent.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using lumira::test::TempDir;
using ScriptedFirstStart = ui_test::ScriptedBox<CFirstStartDlg>;

// The reader takes its folder with a closing backslash, so a file or subfolder name can be
// appended directly.
std::string Folder(const TempDir& dir) { return platform::ToDrivePath(dir.path().string()) + "\\"; }

TEST(FirstStartContent, TutorialsOfTheSkinAndTheInstallation) {
  TempDir skin;
  // Four entries for four outcomes: a file with its own text id, an empty file name that is
  // skipped despite its text id, a configured video that exists, and a configured one that has no
  // path.
  skin.write("Surface.ini",
             "[FIRST_START]\nHeadline=64001\nDemoContent=Demo\\demo.alb\nTutorialCount=4\n"
             "Tutorial1=Intro.mp4\nTutorial1_ResId=62000\nTutorial2=\nTutorial2_ResId=62001\n"
             "Tutorial3=CFG::2\nTutorial4=cfg::7\n");
  std::vector<int> asked;
  FirstStartSources sources;
  sources.videoPath = [&](int n) {
    // The number is noted before the answer, so 7 appears in the list although it yields no path
    // and no tutorial.
    asked.push_back(n);
    return n == 2 ? std::string("C:\\Videos\\second.mp4") : std::string();
  };
  sources.videoName = [](int n) { return "Video " + std::to_string(n); };
  sources.resourceText = [](UINT id) { return "text " + std::to_string(id); };
  const FirstStartContent content = ReadFirstStartContent(Folder(skin).c_str(), sources);
  EXPECT_EQ(content.headlineId, 64001u);
  EXPECT_EQ(content.demoFile, "Demo\\demo.alb");
  EXPECT_EQ(asked, (std::vector<int>{2, 7})) << "\"cfg::\" in any case names the installation's video";
  struct Expected {
    const char* text;
    const char* file;
    UINT id;
    // Command ids and button names count the accepted tutorials, not the skin's numbers: Tutorial3
    // is the second one accepted, so it gets 201 and IDC_BTN_2.
    const char* name;
  } expected[] = {
      {"text 62000", "Intro.mp4", 200, "IDC_BTN_1"},
      {"Video 2", "C:\\Videos\\second.mp4", 201, "IDC_BTN_2"},
  };
  // An ASSERT, because the loop below indexes the tutorials by the expected count.
  ASSERT_EQ(content.tutorials.size(), std::size(expected)) << "the empty entry and the unset video are skipped";
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(content.tutorials[i].text, expected[i].text);
    EXPECT_EQ(content.tutorials[i].file, expected[i].file);
    EXPECT_EQ(content.tutorials[i].commandId, expected[i].id);
    EXPECT_EQ(TutorialButtonName(i), expected[i].name);
  }

  TempDir none;
  none.write("Surface.ini", "[FIRST_START]\nTutorialCount=100000\nTutorial1=a.mp4\nTutorial1_ResId=1\n");
  const FirstStartContent bounded = ReadFirstStartContent(Folder(none).c_str(), sources);
  EXPECT_EQ(bounded.tutorials.size(), 1u) << "a huge count reads no more than the skin has";
  EXPECT_TRUE(ReadFirstStartContent((Folder(none) + "gone\\").c_str(), sources).tutorials.empty());
}

// The dialogs need a display from before they are made until after they are gone; as locals of the
// test body they are destroyed before TearDown stops it.
class FirstStartDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
};

// Only a video or demo whose file is there is offered; the choice ends
// the dialog with the file found in the program folder.
TEST_F(FirstStartDlgTest, TheChoiceEndsTheDialog) {
  TempDir program;
  program.write("Intro.mp4", "video");
  program.write("demo.alb", "album");
  const std::string folder = platform::ToDrivePath(program.path().string());
  // The demo is configured under Demo but lies directly in the program folder. The expected choice
  // is the folder plus demo.alb, so the configured directory is dropped in the search.
  const FirstStartContent there{0, "Demo\\demo.alb", {{"Intro", "Intro.mp4", 200}, {"Gone", "C:\\nowhere\\gone.mp4", 201}}};
  const FirstStartContent missing{0, "Demo\\missing.alb", {{"Gone", "C:\\nowhere\\gone.mp4", 201}}};
  struct Case {
    const FirstStartContent* content;
    bool offerDemo;
    UINT command;  // 0: "Continue..."
    bool tick;
    int result;
    std::string chosen;
    bool demoShown, videoEnabled;
    const char* what;
  } cases[] = {
      {&there, false, 200, false, IDOK, folder + "\\Intro.mp4", false, true, "a video found in the program folder"},
      {&there, false, 201, true, IDCANCEL, "", false, true, "a missing video is not offered"},
      {&there, true, CFirstStartDlg::kDemoButton, false, IDOK, folder + "\\demo.alb", true, true, "the demo"},
      {&missing, true, 0, true, IDCANCEL, "", false, false, "a missing demo and videos are not offered"},
  };
  for (const Case& c : cases) {
    ScriptedFirstStart dialog(*c.content, "Welcome to Lumira", folder, nullptr);
    dialog.SetDemoOffered(c.offerDemo);
    // The control states are copied out while the dialog is up, because its windows no longer
    // exist once DoModal has returned.
    bool demoShown = false, videoEnabled = false, headingShown = false;
    CString title;
    dialog.onShown = [&](CFirstStartDlg& self) {
      self.GetWindowText(title);
      demoShown = self.GetDlgItem(CFirstStartDlg::kDemoButton)->IsWindowVisible() &&
                  self.GetDlgItem(CFirstStartDlg::kDemoQuestion)->IsWindowVisible();
      videoEnabled = self.GetDlgItem(CFirstStartDlg::kVideoButton)->IsWindowEnabled();
      headingShown = self.GetDlgItem(CFirstStartDlg::kDemoTitle)->IsWindowVisible();
      // The box is ticked before the choice, since a successful choice ends the dialog. BM_CLICK
      // toggles it and notifies the dialog as a mouse click would.
      if (c.tick) ::SendMessage(self.GetDlgItem(CFirstStartDlg::kDontShowAgain)->m_hWnd, BM_CLICK, 0, 0);
      if (c.command == CFirstStartDlg::kDemoButton)
        ::SendMessage(self.GetDlgItem(c.command)->m_hWnd, BM_CLICK, 0, 0);
      else if (c.command)
        self.ChooseTutorial(c.command);
      // A choice that ended nothing leaves the dialog to "Continue...".
      if (self.GetSafeHwnd() && dialog.GetChosenFile().empty())
        ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog.GetChosenFile(), c.chosen) << c.what;
    EXPECT_EQ(dialog.GetDontShowAgain(), c.tick) << c.what;
    EXPECT_EQ(demoShown, c.demoShown) << c.what;
    EXPECT_EQ(videoEnabled, c.videoEnabled) << c.what;
    // The heading depends on the demo file alone, while the button and question also need the
    // offer: in the first row the heading shows and the other two stay hidden.
    EXPECT_EQ(headingShown, c.content == &there) << c.what << ": the demo's heading goes with its file";
    EXPECT_EQ(title, CString("Welcome to Lumira")) << c.what;
  }
}

}  // namespace
