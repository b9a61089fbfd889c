// The font dialog: it opens on the caller's font, gives back the family,
// size and styles chosen, stays open without a usable size, and leaves the
// caller's font alone on Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/FontDialog.h"
#include "platform/user/User.h"

namespace {

using lumira::test::TheRecorder;

// Lies in the WM_APP range, so it does not clash with a system message.
constexpr UINT kLookAtFontDialog = WM_APP + 41;

// Runs the steps with the dialog, one per posted message, while it is open.
BOOL Choose(CHOOSEFONT& choose, std::vector<std::function<void(HWND)>> steps) {
  TheRecorder() = lumira::test::Recorder{};
  // A window of its own takes the posted messages. ChooseFont does not return while the dialog is
  // open, so the steps have to be run from the dialog's own message loop.
  HWND helper = lumira::test::MakeWindow(WS_POPUP, 0, 0, 1, 1);
  size_t next = 0;
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message != kLookAtFontDialog) return false;
    if (next < steps.size()) {
      // The index moves on before the step runs, so a step that handles messages itself cannot
      // start again. The dialog is the active window while it is open.
      steps[next++](GetActiveWindow());
      // Posts the next turn after each step. Once the steps are used up, the message is swallowed
      // without a new one and the chain ends.
      PostMessage(helper, kLookAtFontDialog, 0, 0);
    }
    return true;
  };
  // Has to be posted before the call, which blocks until the dialog closes.
  PostMessage(helper, kLookAtFontDialog, 0, 0);
  const BOOL chosen = ChooseFont(&choose);
  DestroyWindow(helper);
  // Drops the handler, which refers to locals of this function.
  TheRecorder() = lumira::test::Recorder{};
  return chosen;
}

std::string Text(HWND box, int id) {
  char text[64] = {};
  GetDlgItemText(box, id, text, sizeof text);
  return text;
}

void Click(HWND box, int id) { SendMessage(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST(FontDialog, GivesBackTheChosenFontOrNothing) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  ASSERT_GT(dpi, 0);
  // A size in points is a character height of the screen, rounded.
  const auto pixels = [dpi](int points) { return static_cast<LONG>((points * dpi + 36) / 72); };
  LOGFONT start{};
  std::strcpy(start.lfFaceName, "DejaVu Sans");
  // A negative height means character height without the internal leading. At 96 dpi, 24 points
  // give (24 * 96 + 36) / 72 = 32 pixels.
  start.lfHeight = -pixels(24);
  start.lfWeight = FW_BOLD;

  struct Case {
    const char* what;
    const char* size;  // typed into the size field; null: left as shown
    std::vector<int> clicks;
    BOOL chosen;
    LONG height;
    LONG weight;
    BYTE italic;
  } cases[] = {
      {"OK on the font it opened with", nullptr, {IDOK}, TRUE, start.lfHeight, FW_BOLD, 0},
      {"a new size and styles", "36", {kFontBold, kFontItalic, IDOK}, TRUE, -pixels(36), FW_NORMAL, 1},
      {"no usable size keeps it open until Cancel", "0", {IDOK, IDCANCEL}, FALSE, start.lfHeight, FW_BOLD, 0},
      {"Cancel", "36", {kFontItalic, IDCANCEL}, FALSE, start.lfHeight, FW_BOLD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round works on a fresh copy, as the dialog writes its result there. After Cancel the
    // copy must still equal the start.
    LOGFONT font = start;
    CHOOSEFONT choose{};
    choose.lStructSize = sizeof choose;
    choose.lpLogFont = &font;
    // CF_INITTOLOGFONTSTRUCT makes the dialog open on the font passed in, which the checks of "24"
    // and "DejaVu Sans" rely on.
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    std::string shownSize, shownFamily;
    const BOOL chosen = Choose(choose, {[&](HWND box) {
      shownSize = Text(box, kFontPointSize);
      HWND list = GetDlgItem(box, kFontFamilyList);
      const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
      char name[64] = {};
      // With no selection the index is negative and the name stays empty, so the family check
      // fails.
      if (at >= 0) SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
      shownFamily = name;
      if (c.size) SetDlgItemText(box, kFontPointSize, c.size);
      for (int id : c.clicks) {
        if (id == kFontBold || id == kFontItalic) {
          // Style boxes are flipped from their present state. Bold starts checked and ends as
          // FW_NORMAL, while italic starts clear and ends set.
          const LRESULT on = SendDlgItemMessage(box, id, BM_GETCHECK, 0, 0);
          SendDlgItemMessage(box, id, BM_SETCHECK, on == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        } else {
          Click(box, id);
        }
      }
    }});
    EXPECT_EQ(shownSize, "24");
    EXPECT_EQ(shownFamily, "DejaVu Sans");
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(font.lfHeight, c.height);
    EXPECT_EQ(font.lfWeight, c.weight);
    EXPECT_EQ(font.lfItalic, c.italic);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
    // The point size comes back in tenths: 36 points are 360.
    if (c.chosen) EXPECT_EQ(choose.iPointSize, (c.size ? std::atoi(c.size) : 24) * 10);
  }
}

}  // namespace
