// The folder slideshow dialog on the headless display: the folder controls
// follow "whole folder", OK needs a path and cuts it to its folder, and
// "Search" starts the file choice inside a folder path.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/player/CSlideShowDlg.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using SlideShowDlg = CSlideShowDlg;

// The dialog with a file choice the test answers.
class AnsweredSlideShowDlg : public CSlideShowDlg {
 public:
  using CSlideShowDlg::CSlideShowDlg;
  // One element is added per ChooseFile call, so comparing the whole vector checks the number of
  // searches as well as their start paths.
  std::vector<std::string> starts;
  // Left empty, it stands for a file choice the user cancelled.
  std::string answer;

 protected:
  // Replaces the real file choice, so no second modal window waits for input. `chosen` is written
  // even when the result is false.
  bool ChooseFile(const std::string& start, std::string& chosen) override {
    starts.push_back(start);
    chosen = answer;
    return !answer.empty();
  }
};

bool ControlEnabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
// SendMessage returns only after the click has been handled, so a script can read the resulting
// state on its next line.
void ClickControl(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void SetText(HWND dialog, int id, const char* text) { ::SetDlgItemText(dialog, id, text); }

class SlideShowDlgTest : public ::testing::Test {
 protected:
  // Must come before any dialog is created; each test gets its own display, stopped again in
  // TearDown.
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
  // Runs the dialog; `script` acts on it, then Cancel closes it unless
  // `okCloses` and OK already did. The dialog's answer.
  INT_PTR Run(ui_test::ScriptedBox<AnsweredSlideShowDlg>& dialog, const std::function<void(HWND)>& script,
              bool okCloses = false) {
    // The lambda holds `script` and `okCloses` by reference. That works because DoModal below
    // returns before Run does; showing the dialog again needs another Run.
    dialog.onShown = [&](CSlideShowDlg& self) {
      script(self.m_hWnd);
      // Without this click a script that closes nothing would leave DoModal waiting forever.
      if (!okCloses) ClickControl(self.m_hWnd, IDCANCEL);
    };
    return dialog.DoModal();
  }
};

TEST_F(SlideShowDlgTest, WholeFolderEnablesItsControls) {
  SlideShowDlg::Values values;
  values.path = "C:\\photos\\a.jpg";
  ui_test::ScriptedBox<AnsweredSlideShowDlg> dialog(values, false, nullptr);
  std::vector<bool> on, off;
  Run(dialog, [&](HWND window) {
    // Read before any click, so this records what the default Values give. The expected
    // true-then-false order depends on that default having the whole folder on.
    for (int id : {SlideShowDlg::kSecondsEdit, SlideShowDlg::kFadeCheck, SlideShowDlg::kFadeTimeEdit}) on.push_back(ControlEnabled(window, id));
    ClickControl(window, SlideShowDlg::kWholeFolder);
    for (int id : {SlideShowDlg::kSecondsEdit, SlideShowDlg::kFadeCheck, SlideShowDlg::kFadeTimeEdit}) off.push_back(ControlEnabled(window, id));
  });
  EXPECT_EQ(on, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(off, (std::vector<bool>{false, false, false}));
}

TEST_F(SlideShowDlgTest, OkTakesThePathAndItsFolder) {
  struct Case {
    const char* what;
    const char* typed;
    bool wholeFolder;
    INT_PTR answer;
    const char* path;
  };
  const Case cases[] = {
      {"an empty path does nothing", "", true, IDCANCEL, ""},
      {"the whole folder: cut after the last backslash", "C:\\photos\\a.jpg", true, IDOK, "C:\\photos\\"},
      {"a folder path stays", "C:\\photos\\", true, IDOK, "C:\\photos\\"},
      {"one picture keeps its name", "C:\\photos\\a.jpg", false, IDOK, "C:\\photos\\a.jpg"},
  };
  for (const Case& c : cases) {
    SlideShowDlg::Values values;
    values.wholeFolder = c.wholeFolder;
    // A new dialog for each row keeps typed text and results from carrying over to the next case.
    ui_test::ScriptedBox<AnsweredSlideShowDlg> dialog(values, false, nullptr);
    const INT_PTR answer = Run(dialog, [&](HWND window) {
      SetText(window, SlideShowDlg::kPathEdit, c.typed);
      SetText(window, SlideShowDlg::kSecondsEdit, "4");
      // For the empty path this click must not close the dialog: the answer is then IDCANCEL from
      // the click that follows, where a closing OK would have given IDOK.
      ClickControl(window, IDOK);
      // OK with an empty path leaves the dialog open.
      if (!*c.typed) ClickControl(window, IDCANCEL);
    }, true);
    EXPECT_EQ(answer, c.answer) << c.what;
    // A cancelled row stops here, so its `path` column is never compared.
    if (answer != IDOK) continue;
    EXPECT_EQ(dialog.GetValues().path, c.path) << c.what;
    EXPECT_EQ(dialog.GetValues().seconds, 4) << c.what;
  }
}

TEST_F(SlideShowDlgTest, SearchStartsInsideAFolderAndTakesTheChoice) {
  SlideShowDlg::Values values;
  values.path = "C:\\photos\\";
  ui_test::ScriptedBox<AnsweredSlideShowDlg> dialog(values, false, nullptr);
  dialog.answer = "C:\\photos\\b.jpg";
  std::string shown;
  Run(dialog, [&](HWND window) {
    ClickControl(window, SlideShowDlg::kSearchButton);
    char text[260] = {};
    ::GetDlgItemText(window, SlideShowDlg::kPathEdit, text, sizeof text);
    // Copied out while the dialog is open, because its controls are gone once Run returns.
    shown = text;
  });
  // The folder path gets a "." appended: "C:\photos\" is handed over as "C:\photos\.", while a
  // path naming a file goes through unchanged, as the next test shows.
  EXPECT_EQ(dialog.starts, (std::vector<std::string>{"C:\\photos\\."}));
  EXPECT_EQ(shown, "C:\\photos\\b.jpg");
  EXPECT_TRUE(dialog.WasFileChosen());
}

TEST_F(SlideShowDlgTest, SearchAtOnceClosesWhenNothingIsChosen) {
  SlideShowDlg::Values values;
  values.path = "C:\\photos\\a.jpg";
  // The `true` makes the dialog search without a click on the button. `answer` stays empty, so
  // ChooseFile returns false and the dialog ends with IDCANCEL.
  ui_test::ScriptedBox<AnsweredSlideShowDlg> dialog(values, true, nullptr);
  bool shown = false;
  const INT_PTR answer = Run(dialog, [&](HWND) { shown = true; });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(dialog.starts, (std::vector<std::string>{"C:\\photos\\a.jpg"}));
  EXPECT_FALSE(dialog.WasFileChosen());
  (void)shown;
}

}  // namespace
