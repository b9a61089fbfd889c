/*
 * Computes the information box's arrangement from its flags and template rectangles without
 * touching a window. InformationButtonsFor picks the control ids for each position;
 * LayOutInformation then resizes the text, derives one vertical shift from that and applies it to
 * everything below. The button row is right-aligned and the help button goes to the left.
 */
#include "ui/dialogs/InformationLayout.h"

#include <algorithm>

#include "platform/user/UserTypes.h"
#include "ui/info/InfoBoxFlags.h"

namespace {

constexpr int kButtonGap = 5;
constexpr int kHelpLeftWithoutFrameOrIcon = 5;

}  // namespace

InformationButtonIds InformationButtonsFor(UINT flags) {
  InformationButtonIds ids{IDOK, 0, 0, 0};
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: ids = {IDOK, IDCANCEL, 0, 0}; break;
    // This set has no abort id: its third button answers IDCANCEL.
    case MB_ABORTRETRYIGNORE: ids = {IDRETRY, IDIGNORE, IDCANCEL, 0}; break;
    case MB_YESNOCANCEL: ids = {IDYES, IDNO, IDCANCEL, 0}; break;
    case MB_YESNO: ids = {IDYES, IDNO, 0, 0}; break;
    case MB_RETRYCANCEL: ids = {IDRETRY, IDCANCEL, 0, 0}; break;
    case INFO_OK_OKALL: ids = {IDOK, IDOKALL, 0, 0}; break;
    case INFO_RETRY_IGNORE_IGNOREALL_CANCEL: ids = {IDRETRY, IDIGNORE, IDIGNOREALL, IDCANCEL}; break;
    case INFO_YES_YESALL_NO_NOALL: ids = {IDYES, IDYESALL, IDNO, IDNOALL}; break;
    default: break;
  }
  // A plain yes/no set leaves the last two positions free for these answers.
  if ((flags & INFO_ALWAYS_NEVER) && (flags & MB_TYPEMASK) == MB_YESNO) {
    ids[2] = IDC_ALWAYS;
    ids[3] = IDC_NEVER;
  }
  if (flags & INFO_CANCEL_FIRST) ids[0] = IDCANCEL;
  return ids;
}

InformationLayout LayOutInformation(const InformationTemplate& dialog) {
  InformationLayout layout;
  layout.text = dialog.text;
  layout.checkBox = dialog.checkBox;
  layout.frame = dialog.frame;

  // The text needs its measured height, but never less than the icon's.
  const int iconHeight = dialog.hasIcon ? dialog.icon.Height() : 0;
  const int needed = std::max(dialog.measuredTextHeight, iconHeight);
  // The shift can be negative when the measured text is lower than its control.
  int delta = needed - dialog.text.Height();
  layout.text.bottom += delta;
  // Without the check box everything below moves up into its place.
  if (!dialog.checkBoxShown) delta = layout.text.bottom - dialog.checkBox.bottom;
  // With text from 10 to 40 and a measured height of 50, the text ends at 60 and delta is 20. If a
  // hidden check box ended at 75, delta becomes 60 - 75 = -15 and the buttons move up.
  layout.delta = delta;
  if (dialog.checkBoxShown) layout.checkBox.OffsetRect(0, delta);
  layout.frame.bottom += delta;

  int rowWidth = 0;
  int leading = 0;
  // Only the unbroken run from position 0 counts towards the row's width.
  while (leading < 4 && dialog.buttonExists[leading]) {
    rowWidth += dialog.buttons[leading].Width();
    ++leading;
  }
  if (leading > 1) rowWidth += kButtonGap * (leading - 1);
  const int rowRight = dialog.frameVisible ? dialog.frame.right : dialog.text.right;
  // Three buttons of 75 need 225 + 2 * 5 = 235; with the right edge at 400 they start at 165, 245
  // and 325.
  int x = rowRight - rowWidth;
  // The default button is a number in bits 8 to 11, so MB_DEFBUTTON2 (0x100) gives position 1. If
  // no button exists there, defaultPosition stays -1.
  const int defaultPosition = static_cast<int>((dialog.flags & MB_DEFMASK) >> 8);
  for (int i = 0; i < 4; ++i) {
    if (!dialog.buttonExists[i]) continue;
    CRect button = dialog.buttons[i];
    button.MoveToXY(x, button.top + delta);
    layout.buttons[i] = button;
    x += button.Width() + kButtonGap;
    if (i == defaultPosition) layout.defaultPosition = i;
  }

  layout.helpShown = (dialog.flags & MB_HELP) && dialog.messageId != 0;
  if (layout.helpShown) {
    const int left = dialog.frameVisible ? dialog.frame.left
                     : dialog.hasIcon    ? dialog.icon.left
                                         : kHelpLeftWithoutFrameOrIcon;
    layout.helpButton = dialog.helpButton;
    layout.helpButton.MoveToXY(left, dialog.helpButton.top + delta);
  }
  return layout;
}
