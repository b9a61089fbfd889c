// The tip of the help wizard's rows: the mouse resting on a row selects it
// and the main window shows the row's text as a tip, with "\n" as a line
// break; low topic numbers and a hidden panel take the tip away, and a
// repeat of the shown topic changes nothing. Another program taking the
// focus takes the tip and the wizard away.

#include <gtest/gtest.h>

#include <string>

#include "mainwnd/window/CHelpWizardCtrl.h"
#include "platform/user/InputInjection.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

using HelpTooltip = mainwnd_test::MainWindow;

// Returns once the thread's queue is empty, without waiting for more. Messages posted while others
// are being handled are picked up too, so a check after it sees their results.
void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

TEST_F(HelpTooltip, RestingOnARowShowsItsTextAndLowNumbersHideIt) {
  Open();
  window_->ShowWindow(SW_SHOW);
  // In the source "\\n" writes a backslash and an n, so Text stays on one line of the file, while
  // "\n" ends a line. Topic 5 has a text of its own, so a hidden tip there comes from its number
  // and not from an empty text.
  dir_.write("helpwizard.ini",
             "[Layout]\nCHeight=24\nTHeight=20\n[Items]\n"
             "ID=0\nTitle=Organise\n"
             "ID=303\nLevel=1\nTitle=Rename\nText=Renames many photos\\nat once\n"
             "ID=5\nLevel=1\nTitle=Quiet\nText=never shown\n"
             "ID=304\nLevel=1\nTitle=Sort\nText=Sorts the list\n");
  CHelpWizardCtrl panel(platform::ToDrivePath(dir_.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, window_.get()));
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(100, 100);
  panel.ClickRow(0);
  Pump();

  // Folds no tip object, no window and an invisible window into "(hidden)", so one string
  // comparison covers both kinds of step.
  const auto tipText = [&]() -> std::string {
    CTessoToolTip* tip = window_->GetHelpTooltip();
    if (!tip || !tip->GetSafeHwnd() || !tip->IsWindowVisible()) return "(hidden)";
    CString text;
    tip->GetWindowText(text);
    return text.GetString();
  };
  // The steps share one panel and depend on their order: the second repeats the shown topic from
  // another point, and the third hides the tip so that the fourth has to bring it back.
  const struct {
    const char* what;
    size_t row;
    POINT at;
    const char* shown;
  } steps[] = {
      {"a topic's text, its \\n a line break", 1, {150, 140}, "Renames many photos\nat once"},
      {"another point inside the same row", 1, {160, 141}, "Renames many photos\nat once"},
      {"a topic numbered up to 10", 2, {150, 160}, "(hidden)"},
      {"the next topic", 3, {150, 180}, "Sorts the list"},
      {"back to the first topic", 1, {150, 140}, "Renames many photos\nat once"},
  };
  for (const auto& step : steps) {
    panel.HoverRow(step.row, step.at);
    Pump();
    EXPECT_EQ(tipText(), step.shown) << step.what;
  }

  panel.Hide(1);
  Pump();
  EXPECT_EQ(tipText(), "(hidden)") << "the tip goes with its panel";
  panel.DestroyWindow();
}

TEST_F(HelpTooltip, AnotherProgramInFrontTakesTheTipAndTheWizardAway) {
  Open();
  window_->ShowWindow(SW_SHOW);
  dir_.write("helpwizard.ini",
             "[Layout]\nCHeight=24\nTHeight=20\n[Items]\n"
             "ID=0\nTitle=Organise\n"
             "ID=303\nLevel=1\nTitle=Rename\nText=Renames many photos\n");
  CHelpWizardCtrl panel(platform::ToDrivePath(dir_.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, window_.get()));
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(100, 100);
  panel.ClickRow(0);
  Pump();
  panel.HoverRow(1, POINT{150, 140});
  Pump();
  CTessoToolTip* tip = window_->GetHelpTooltip();
  ASSERT_TRUE(tip && tip->IsWindowVisible());
  // A second tip that the wizard knows nothing of. It must be visible before the focus goes, or
  // finding it hidden afterwards would prove nothing.
  CTessoToolTip other;
  ASSERT_TRUE(other.Create(window_.get()));
  other.ShowText("A tip of no panel");
  Pump();
  ASSERT_TRUE(other.IsWindowVisible());

  lumira::user::InjectProgramActivation(false);
  Pump();
  EXPECT_FALSE(other.IsWindowVisible()) << "the main window pops every tip";
  EXPECT_FALSE(tip->IsWindowVisible());
  EXPECT_FALSE(panel.IsWindowVisible()) << "the wizard hides itself";

  // Gaining the focus again is tested apart from losing it, since a tip shown here would come
  // without the mouse resting on a row.
  lumira::user::InjectProgramActivation(true);
  Pump();
  EXPECT_FALSE(tip->IsWindowVisible()) << "coming back shows no tip by itself";
  EXPECT_FALSE(other.IsWindowVisible());
  EXPECT_TRUE(window_->IsWindowVisible());
  other.DestroyWindow();
  panel.DestroyWindow();
}

}  // namespace
