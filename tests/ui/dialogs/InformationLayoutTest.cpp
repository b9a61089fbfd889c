/*
 * Checks the message box layout as plain calculation, with no window involved. Flags select up to
 * four button ids by position, and a template of rectangles plus the measured text height gives
 * the final rectangles. One vertical shift, delta, is worked out from the text, the icon and the
 * check box, and the frame and buttons then move by it.
 */
#include "ui/dialogs/InformationLayout.h"

#include <gtest/gtest.h>

#include "platform/user/UserTypes.h"
#include "ui/info/InfoBoxFlags.h"

TEST(InformationLayout, ButtonSetsFollowTheFlags) {
  // Ids stand in position order and 0 marks an empty place. Icon bits do not matter, and
  // MB_CANCELTRYCONTINUE falls back to a single OK. INFO_ALWAYS_NEVER fills places three and four
  // behind Yes and No, but has no effect when Cancel already holds the third. INFO_CANCEL_FIRST
  // turns the first button, Yes, into Cancel.
  struct Case {
    UINT flags;
    InformationButtonIds ids;
  } cases[] = {
      {MB_OK, {IDOK, 0, 0, 0}},
      {MB_OKCANCEL, {IDOK, IDCANCEL, 0, 0}},
      {MB_ABORTRETRYIGNORE, {IDRETRY, IDIGNORE, IDCANCEL, 0}},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL, 0}},
      {MB_YESNO, {IDYES, IDNO, 0, 0}},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, 0, 0}},
      {INFO_OK_OKALL, {IDOK, IDOKALL, 0, 0}},
      {INFO_RETRY_IGNORE_IGNOREALL_CANCEL, {IDRETRY, IDIGNORE, IDIGNOREALL, IDCANCEL}},
      {INFO_YES_YESALL_NO_NOALL, {IDYES, IDYESALL, IDNO, IDNOALL}},
      {MB_CANCELTRYCONTINUE, {IDOK, 0, 0, 0}},
      {MB_YESNO | INFO_ALWAYS_NEVER, {IDYES, IDNO, IDC_ALWAYS, IDC_NEVER}},
      {MB_YESNOCANCEL | INFO_ALWAYS_NEVER, {IDYES, IDNO, IDCANCEL, 0}},
      {MB_YESNO | INFO_CANCEL_FIRST, {IDCANCEL, IDNO, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(InformationButtonsFor(c.flags), c.ids) << std::hex << c.flags;
}

namespace {

// A template like the dialog's: icon left, text right of it, the check box
// below the text, two buttons below that, all inside a visible frame.
InformationTemplate Template(UINT flags, UINT messageId, int measuredTextHeight) {
  InformationTemplate t;
  t.flags = flags;
  t.messageId = messageId;
  t.text = CRect(50, 10, 440, 40);
  t.measuredTextHeight = measuredTextHeight;
  t.hasIcon = true;
  t.icon = CRect(10, 10, 42, 42);
  t.checkBoxShown = messageId != 0;
  // The rectangle is filled in even when the check box is not shown, because the layout needs it
  // to know how much room to take away.
  t.checkBox = CRect(50, 50, 440, 64);
  t.frameVisible = true;
  t.frame = CRect(5, 5, 445, 100);
  t.buttonExists = {true, true, false, false};
  t.buttons = {CRect(100, 75, 180, 97), CRect(190, 75, 270, 97), CRect(), CRect()};
  t.helpButton = CRect(0, 75, 30, 97);
  return t;
}

}  // namespace

TEST(InformationLayout, TextGrowthMovesCheckBoxAndButtonsAndMissingCheckBoxShrinks) {
  // The text starts at 10. With 13 pixels it would end at 23, above the icon's bottom at 42, so 42
  // counts and delta is 42 - 40 = 2. With 90 it ends at 100 and delta is 60. Without a check box
  // the buttons close up from its bottom, 64, to 42, giving -22, and the unused check box stays at
  // 50.
  struct Case {
    const char* name;
    InformationTemplate dialog;
    int delta;
    int textBottom;
    int checkBoxTop;
  } cases[] = {
      {"one line, icon taller", Template(MB_YESNO, 64349, 13), 2, 42, 52},
      {"long text", Template(MB_YESNO, 64349, 90), 60, 100, 110},
      {"no check box", Template(MB_YESNO, 0, 13), 42 - 64, 42, 50},
  };
  for (const Case& c : cases) {
    const InformationLayout layout = LayOutInformation(c.dialog);
    EXPECT_EQ(layout.delta, c.delta) << c.name;
    EXPECT_EQ(layout.text.bottom, c.textBottom) << c.name;
    EXPECT_EQ(layout.checkBox.top, c.checkBoxTop) << c.name;
    EXPECT_EQ(layout.frame.bottom, 100 + c.delta) << c.name;
    // Right-aligned to the frame, 5 pixels apart, moved down with the text.
    EXPECT_EQ(layout.buttons[0], CRect(280, 75 + c.delta, 360, 97 + c.delta)) << c.name;
    // Counted from the frame's right edge: 445 - 80 = 365 for this button, then 365 - 5 - 80 = 280
    // for the first. The template's gap of 10 is not kept.
    EXPECT_EQ(layout.buttons[1], CRect(365, 75 + c.delta, 445, 97 + c.delta)) << c.name;
  }
  const InformationLayout shrunk = LayOutInformation(Template(MB_YESNO, 0, 13));
  // The buttons move up to 75 - 22 = 53, into the space of the check box that is not shown.
  EXPECT_LT(shrunk.buttons[0].top, Template(MB_YESNO, 0, 13).checkBox.bottom);
}

TEST(InformationLayout, DefaultButtonAndHelpButtonPlacement) {
  InformationTemplate t = Template(MB_OKCANCEL | MB_DEFBUTTON2, 0, 30);
  // Positions count from 0, so MB_DEFBUTTON2 gives 1.
  EXPECT_EQ(LayOutInformation(t).defaultPosition, 1);
  t.flags = MB_OKCANCEL | MB_DEFBUTTON4;  // no button at that position
  EXPECT_EQ(LayOutInformation(t).defaultPosition, -1);

  struct Case {
    const char* name;
    UINT messageId;
    bool frameVisible;
    bool hasIcon;
    bool shown;
    int left;
  } cases[] = {
      {"no message id", 0, true, true, false, 0},
      {"frame", 77, true, true, true, 5},
      {"icon", 77, false, true, true, 10},
      {"neither", 77, false, false, true, 5},
  };
  for (const Case& c : cases) {
    InformationTemplate help = Template(MB_OK | MB_HELP, c.messageId, 30);
    help.frameVisible = c.frameVisible;
    help.hasIcon = c.hasIcon;
    // A hidden frame gets 7, a value no row expects, so a layout that wrongly used the hidden
    // frame would be noticed. Without frame and icon the button goes to a fixed 5.
    help.frame.left = 7;
    if (c.frameVisible) help.frame.left = 5;
    const InformationLayout layout = LayOutInformation(help);
    EXPECT_EQ(layout.helpShown, c.shown) << c.name;
    if (c.shown) {
      EXPECT_EQ(layout.helpButton.left, c.left) << c.name;
      EXPECT_EQ(layout.helpButton.Width(), 30) << c.name;
      EXPECT_EQ(layout.helpButton.top, 75 + layout.delta) << c.name;
    }
  }
}
