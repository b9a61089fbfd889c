// The dialog that shows a script's error: its fields, and the viewer's
// answer, on the headless display.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/Display.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "programs/player/ScriptEngine.h"
#include "programs/player/ScriptErrorDialog.h"

namespace {

// What the dialog showed and the button the viewer takes, worked from a
// thread timer while the dialog runs its own loop.
struct ErrorViewer {
  int button = IDOK;
  bool seen = false;
  std::string title, element, event, line, message, script;
  bool continueEnabled = false;
  HICON icon = nullptr;
};
ErrorViewer* g_viewer = nullptr;

std::string TextOf(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void CALLBACK Answer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = GetActiveWindow();
  char title[64] = {};
  if (dialog == nullptr || GetWindowText(dialog, title, sizeof title) == 0) return;
  ErrorViewer& v = *g_viewer;
  if (!v.seen) {
    v.seen = true;
    v.title = title;
    v.element = TextOf(dialog, kErrorElementId);
    v.event = TextOf(dialog, kErrorEventId);
    v.line = TextOf(dialog, kErrorLineId);
    v.message = TextOf(dialog, kErrorMessageId);
    v.script = TextOf(dialog, kErrorScriptId);
    v.continueEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    v.icon = reinterpret_cast<HICON>(SendDlgItemMessage(dialog, kErrorIconId, STM_GETICON, 0, 0));
  }
  // A disabled "Ja" does nothing; the viewer then takes "Nein".
  const int button = v.button == IDOK && !v.continueEnabled ? IDCANCEL : v.button;
  KillTimer(nullptr, id);
  PostMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

TEST(ScriptErrorDialogTest, ShowsWhereTheScriptFailedAndTakesTheViewersAnswer) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  const struct {
    const char* what;
    bool canContinue;
    int button;
    bool goesOn;
  } cases[] = {
      {"Ja goes on", true, IDOK, true},
      {"Nein ends the run", true, IDCANCEL, false},
      {"a run that cannot go on offers only Nein", false, IDOK, false},
  };
  for (const auto& c : cases) {
    ScriptErrorReport report;
    report.shownNumber = 206;
    report.elementName = "Knopf";
    report.eventName = "onLeftUp";
    report.line = 3;
    report.message = "Unbekannter Name";
    report.lineText = "x = y + 1";
    report.canContinue = c.canContinue;
    ErrorViewer viewer;
    viewer.button = c.button;
    g_viewer = &viewer;
    SetTimer(nullptr, 0, 5, Answer);
    EXPECT_EQ(ShowScriptError(nullptr, report), c.goesOn) << c.what;
    ASSERT_TRUE(viewer.seen) << c.what;
    EXPECT_EQ(viewer.title, "Fehler 206 im Glimtalk:") << c.what;
    EXPECT_EQ(viewer.element, "Knopf") << c.what;
    EXPECT_EQ(viewer.event, "onLeftUp") << c.what;
    EXPECT_EQ(viewer.line, "3") << c.what;
    EXPECT_EQ(viewer.message, "Unbekannter Name") << c.what;
    EXPECT_EQ(viewer.script, "x = y + 1") << c.what;
    EXPECT_EQ(viewer.continueEnabled, c.canContinue) << c.what;
    EXPECT_NE(viewer.icon, nullptr) << c.what << ": the application icon";
  }
  g_viewer = nullptr;
  lumira::display::StopDisplay();
}

}  // namespace
