/*
 * Turns an InformationContent into a finished dialog: sets texts and icon, collects the control
 * rectangles, lets LayOutInformation compute the new places and moves the controls there. The
 * dialog class calls ArrangeInformationDialog while it initializes, UpdateRememberingButtons when
 * the check box is clicked, and RememberInformationAnswer just before it closes. They share the
 * content's default answer, which the arrangement resets when no check box is offered, so the
 * later calls depend on the arrangement having run.
 */
#include "ui/info/InformationArrangement.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/InformationLayout.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InformationTemplate.h"
#include "ui/info/RememberedAnswer.h"

namespace {

constexpr UINT kAlwaysAnswerString = 62819;
constexpr unsigned int kNormalTextFont = 1;
// UpdateRememberingButtons walks this list; a button left out of it would stay enabled while the
// box is ticked.
constexpr int kAnswerButtons[] = {IDOK, IDCANCEL, IDRETRY, IDIGNORE, IDYES, IDNO, IDYESALL, IDNOALL,
                                  IDC_ALWAYS, IDC_NEVER, IDIGNOREALL, IDOKALL};

// 1 to 9 runs from IDOK to IDNOALL. IDC_ALWAYS and IDC_NEVER are left out because the dialog turns
// them into IDYES and IDNO.
bool IsAnswerButton(int answer) {
  return (answer >= 1 && answer <= 9) || answer == IDIGNOREALL || answer == IDOKALL;
}

// A control's window rectangle in the dialog's client coordinates.
CRect ClientRectOf(const CWnd& dialog, const CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

// Tests the control's own style, because IsWindowVisible also reports false while the parent
// dialog is still hidden.
bool HasVisibleStyle(const CWnd* control) { return control && (control->GetStyle() & WS_VISIBLE); }

LPCSTR IconFor(UINT flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    // The shield has no meaning here: no elevation exists.
    default: return IDI_INFORMATION;
  }
}

CString ProductName() {
  if (IDialogApplication* application = GetDialogApplication()) return application->GetProductName();
  CWinApp* app = AfxGetApp();
  return app && app->m_pszAppName ? CString(app->m_pszAppName) : CString();
}

// The text's height word-wrapped within the control's width, in its font.
int MeasureText(CWnd& control, const CString& text) {
  CRect rect;
  control.GetClientRect(&rect);
  HFONT created = nullptr;
  // A skinned label supplies its font as a description, from which a temporary font is made;
  // another control is asked for the font it uses.
  if (auto* label = dynamic_cast<CRV_Static*>(&control)) {
    LOGFONTA log{};
    label->GetFontLog(&log, kNormalTextFont);
    created = ::CreateFontIndirect(&log);
  }
  HFONT font = created ? created : reinterpret_cast<HFONT>(control.SendMessage(WM_GETFONT, 0, 0));
  HDC dc = ::GetDC(control.m_hWnd);
  // Without a device context the control's present height stands in for the measured one.
  int height = rect.Height();
  if (dc) {
    HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
    // DT_CALCRECT draws nothing: it keeps the rectangle's width, wraps at words and returns the
    // height needed.
    height = ::DrawText(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    // The temporary font must be out of the device context before it can be deleted.
    if (previous) ::SelectObject(dc, previous);
    ::ReleaseDC(control.m_hWnd, dc);
  }
  if (created) ::DeleteObject(created);
  return height;
}

void MoveTo(CWnd* control, const CRect& rect) {
  if (control) control->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool ArrangeInformationDialog(CWnd& dialog, InformationContent& content) {
  dialog.SetWindowText(content.caption.IsEmpty() ? ProductName() : content.caption);

  CWnd* checkBox = dialog.GetDlgItem(IDC_DONT_SHOW_ME_AGAIN);
  const bool checkBoxShown = checkBox && content.messageId != 0 && !(content.flags & INFO_ALWAYS_NEVER);
  if (checkBoxShown) {
    CWnd* answer = IsAnswerButton(content.defaultAnswer) ? dialog.GetDlgItem(content.defaultAnswer) : nullptr;
    if (answer) {
      CString label, format, buttonText;
      if (!format.LoadString(kAlwaysAnswerString)) format = "Always answer this question with \"%s\".";
      answer->GetWindowText(buttonText);
      // The accelerator mark would show up inside the sentence: a button "&Yes" gives the label
      // Always answer this question with "Yes".
      buttonText.Remove('&');
      label.Format(format, buttonText.GetString());
      checkBox->SetWindowText(label);
    }
  } else {
    if (checkBox) checkBox->ShowWindow(SW_HIDE);
    // Written into the caller's content, so that the focus step below, UpdateRememberingButtons
    // and RememberInformationAnswer also see no default answer.
    content.defaultAnswer = kNoDefaultAnswer;
  }

  CWnd* icon = dialog.GetDlgItem(IDC_INFO_ICON);
  if (icon) icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IconFor(content.flags))), 0);

  // The rectangles gathered here are the template's places. They must be read before any control
  // moves, since the layout is computed from them.
  InformationTemplate t;
  t.flags = content.flags;
  t.messageId = content.messageId;
  CWnd* text = dialog.GetDlgItem(IDC_INFORMATION);
  if (text) {
    text->SetWindowText(content.text);
    t.text = ClientRectOf(dialog, *text);
    t.measuredTextHeight = MeasureText(*text, content.text);
  }
  if (icon) {
    t.hasIcon = true;
    t.icon = ClientRectOf(dialog, *icon);
  }
  t.checkBoxShown = checkBoxShown;
  if (checkBox) t.checkBox = ClientRectOf(dialog, *checkBox);
  CWnd* frame = dialog.GetDlgItem(IDC_DLG_FRAME);
  t.frameVisible = HasVisibleStyle(frame);
  if (frame) t.frame = ClientRectOf(dialog, *frame);
  const InformationButtonIds ids = InformationButtonsFor(content.flags);
  CWnd* buttons[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Id 0 marks an unused position; it and a control missing from the dialog both leave a null
    // entry that the later loop skips.
    buttons[i] = ids[i] ? dialog.GetDlgItem(ids[i]) : nullptr;
    t.buttonExists[i] = buttons[i] != nullptr;
    if (buttons[i]) t.buttons[i] = ClientRectOf(dialog, *buttons[i]);
  }
  CWnd* help = dialog.GetDlgItem(ID_INFO_HELP);
  if (help) t.helpButton = ClientRectOf(dialog, *help);

  const InformationLayout layout = LayOutInformation(t);
  // The window grows by the delta, for example from 180 to 220 for a delta of 40. Check box and
  // frame move just in this case, while the text and the buttons are placed either way.
  if (layout.delta != 0) {
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + layout.delta,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (checkBoxShown) MoveTo(checkBox, layout.checkBox);
    MoveTo(frame, layout.frame);
  }
  if (text) MoveTo(text, layout.text);
  bool focusSet = false;
  for (int i = 0; i < 4; ++i) {
    if (!buttons[i]) continue;
    MoveTo(buttons[i], layout.buttons[i]);
    buttons[i]->ShowWindow(SW_SHOW);
    if (i == layout.defaultPosition) {
      buttons[i]->SetFocus();
      buttons[i]->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      focusSet = true;
    }
  }
  if (help) {
    if (layout.helpShown) {
      MoveTo(help, layout.helpButton);
      help->ShowWindow(SW_SHOW);
    } else {
      help->ShowWindow(SW_HIDE);
    }
  }
  // Centered after the resize, so that the final height counts.
  dialog.CenterWindow();
  // The check box may already be ticked through INFO_PRESET_DONT_SHOW, so the buttons are enabled
  // or disabled before the focus step below tests them.
  UpdateRememberingButtons(dialog, content);

  // The caller's default answer takes the focus from the button the layout chose, unless its
  // button is disabled and so cannot take it.
  if (content.defaultAnswer != kNoDefaultAnswer) {
    CWnd* answer = dialog.GetDlgItem(content.defaultAnswer);
    if (answer && answer->IsWindowEnabled()) {
      answer->SetFocus();
      return false;
    }
  }
  // The result becomes that of OnInitDialog: true lets the system focus the first control, which
  // would undo a focus set above.
  return !focusSet;
}

// An unticked box enables every answer button; a ticked one leaves those that
// IsButtonEnabledWhileRemembering accepts for the default answer.
void UpdateRememberingButtons(CWnd& dialog, const InformationContent& content) {
  const bool ticked = dialog.GetDlgItem(IDC_DONT_SHOW_ME_AGAIN) &&
                      dialog.IsDlgButtonChecked(IDC_DONT_SHOW_ME_AGAIN) == BST_CHECKED;
  // Always and Never remember by themselves; their box is hidden.
  if (content.flags & INFO_ALWAYS_NEVER) return;
  for (int id : kAnswerButtons) {
    if (CWnd* button = dialog.GetDlgItem(id))
      button->EnableWindow(!ticked || IsButtonEnabledWhileRemembering(id, content.defaultAnswer));
  }
}

void RememberInformationAnswer(bool ticked, int answer, const InformationContent& content) {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  if (!store || content.messageId == 0) return;
  // 0 is no button's id and means that nothing is to be kept. The store still turns down Cancel
  // and Retry by itself.
  if (const int remembered = AnswerToRemember(answer, content.defaultAnswer, ticked))
    store->Remember(content.messageId, static_cast<UINT>(remembered));
}

// The message id also selects the help topic, so for a box without an id the call does nothing.
void ShowInformationHelp(const InformationContent& content) {
  IDialogApplication* application = GetDialogApplication();
  if (application && content.messageId) application->ShowHelp(nullptr, static_cast<UINT>(content.messageId));
}
