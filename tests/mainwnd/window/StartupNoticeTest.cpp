// The start-up ini's notice: shown once as an information box with the
// ini's caption and, when asked for, its help button; an ini without text,
// or none at all, shows nothing and leaves the way to the welcome dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/window/StartupNotice.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"
#include "ui/info/InformationTemplate.h"

namespace {

using lumira::test::ModalAnswers;
using StartupNotice = mainwnd_test::ListsWindow;

// What the answering step copies from the box while it is open; once OK closes the box its
// controls can no longer be read, so the checks after the call work on these copies.
struct SeenBox {
  std::string text;
  std::string caption;
  bool help = false;
};

TEST_F(StartupNotice, TheIniTextIsShownWithItsCaptionAndHelpButton) {
  const struct {
    const char* what;
    const char* ini;  // nullptr: no start-up ini
    bool shown;
    const char* text;
    const char* caption;
    bool help;
  } cases[] = {
      {"no start-up ini", nullptr, false, "", "", false},
      {"an ini without a notice", "[StartUp]\nCmdLine=x\n", false, "", "", false},
      {"an empty text", "[StartUp]\nText=\nTitle=Club\n", false, "", "", false},
      {"text, caption and help", "[StartUp]\nText=Welcome to the club\nTitle=Club\nHelp=1\nTextID=35307\n", true,
       "Welcome to the club", "Club", true},
      {"text alone", "[StartUp]\nText=Only this\n", true, "Only this", "", false},
      {"help without an id has no topic", "[StartUp]\nText=No topic\nHelp=1\n", true, "No topic", "", false},
  };
  // Numbers the files, so each case with an ini gets a file of its own; the case without one uses
  // up no number, and the first file is start0.ini.
  int n = 0;
  for (const auto& c : cases) {
    CRVIniFile ini;
    if (c.ini) {
      const std::string name = "start" + std::to_string(n++) + ".ini";
      dir_.write(name, c.ini);
      ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir_.file(name)).c_str())) << c.what;
    }
    // Declared outside the inner block because the step fills it by reference and the checks read
    // it after the answers are gone.
    std::vector<SeenBox> seen;
    bool shown = false;
    {
      std::vector<ModalAnswers::Step> steps;
      if (c.shown) steps.push_back([&seen](HWND box) {
        SeenBox b;
        char text[1024] = {};
        ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
        b.text = text;
        char caption[256] = {};
        ::GetWindowText(box, caption, sizeof caption);
        b.caption = caption;
        HWND help = ::GetDlgItem(box, ID_INFO_HELP);
        // Counts as a help button only if the control exists and is visible, so a button that is
        // present but hidden reads as none.
        b.help = help && ::IsWindowVisible(help);
        seen.push_back(b);
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
      // Has to exist before the notice is shown: the box is modal, and the call returns only after
      // the step has pressed OK.
      ModalAnswers answers(steps);
      shown = ShowStartupNotice(ini, window_.get());
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    ASSERT_EQ(seen.size(), c.shown ? 1u : 0u) << c.what;
    if (!c.shown) continue;
    EXPECT_EQ(seen[0].text, c.text) << c.what;
    // An empty caption in the table means the caption is left unchecked, as in the row with text
    // alone.
    if (*c.caption) EXPECT_EQ(seen[0].caption, c.caption) << c.what;
    EXPECT_EQ(seen[0].help, c.help) << c.what;
  }
}

}  // namespace
