/*
 * Carries the general options between their boxes and the page's members, with two values that
 * live elsewhere. The visualizer switch is copied in through m_pVisualizer at the start and back
 * in OnOK, and the news center switch is read from and written to its setting during the data
 * exchange. OnCommand handles the two controls that act at once: the multi-user box, which informs
 * or asks, and the reset button.
 */
#include "ui/options/CPropPage_Common.h"

#include "foundation/settings/CRegBoolListenable.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/options/OptionsText.h"

namespace {

using C = CPropPage_Common;

constexpr UINT kLoadAlbumText = 34272;
constexpr UINT kMultiUserOn = 64455;
constexpr UINT kMultiUserOff = 64452;

}  // namespace

CRegBoolListenable& CPropPage_Common::NewsCenterShown() {
  static CRegBoolListenable setting("NewsFeedCtrl", "ShowCtrl", TRUE, 0);
  return setting;
}

CPropPage_Common::CPropPage_Common() : CTessoPropertyPage(kTemplateId, 0) {
  SetHelpName("PropertyPage_Common");
}

BOOL CPropPage_Common::OnInitDialog() {
  // Has to precede the base call, whose first data exchange shows m_visualizer in its box.
  if (m_pVisualizer) m_visualizer = *m_pVisualizer;
  // The print assistant is a Windows program with no counterpart here; its
  // setting is kept for a shared settings file.
  for (int id : {kBpmMarkersCheck, kSampleTipsCheck, kPrintAssistantCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  CTessoPropertyPage::OnInitDialog();
  if (CWnd* item = GetDlgItem(kCloseConvertCheck)) item->ShowWindow(SW_SHOW);
  SetDlgItemText(kLoadAlbumCheck, OptionsString(kLoadAlbumText, "Load the last opened photo album on program start"));
  return TRUE;
}

void CPropPage_Common::DoDataExchange(CDataExchange* dx) {
  // Loading takes the present state of the setting, whatever m_newsCenter held; it must happen
  // before the box is exchanged below.
  if (!dx->m_bSaveAndValidate) m_newsCenter = NewsCenterShown().GetValue() ? 1 : 0;
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kVisualizerCheck, m_visualizer);
  // The boxes hidden by OnInitDialog are exchanged like the others, so their values come back as
  // they were handed in.
  DDX_Check(dx, kSampleTipsCheck, m_sampleTips);
  DDX_Check(dx, kLoadAlbumCheck, m_loadLastAlbum);
  DDX_Check(dx, kBpmMarkersCheck, m_bpmMarkers);
  DDX_Check(dx, kFunctionKeyTipsCheck, m_functionKeyTips);
  DDX_Check(dx, kCloseConvertCheck, m_closeConvertDialog);
  DDX_Check(dx, kPrintAssistantCheck, m_printAssistant);
  DDX_Check(dx, kEncoderDialogCheck, m_encoderDialogFirst);
  DDX_Check(dx, kMultiUserCheck, m_multiUser);
  DDX_Check(dx, kAnimationsCheck, m_dialogAnimations);
  DDX_Check(dx, kNewsCenterCheck, m_newsCenter);
  // Both sides are brought to 0 or 1 before comparing, and the setting is assigned only on a real
  // change.
  if (dx->m_bSaveAndValidate && (NewsCenterShown().GetValue() ? 1 : 0) != m_newsCenter)
    NewsCenterShown() = m_newsCenter ? TRUE : FALSE;
}

int CPropPage_Common::Ask(const CString& text, UINT flags, int defaultAnswer) {
  return InfoMessageBox(text, 0, flags, defaultAnswer, this, nullptr);
}

// The box has already changed when the click arrives, so m_multiUser is the new state after the
// read. Switching on just shows a note; switching off needs a confirmation.
void CPropPage_Common::OnMultiUserClicked() {
  UpdateData(TRUE);
  if (m_multiUser) {
    Ask(OptionsString(kMultiUserOn,
                      "Note: Multi-user support enables program settings to be saved separately for each "
                      "user.\nYou can also block files in the media database for other users. These will no longer "
                      "be shown to other users in the database."),
        MB_ICONINFORMATION | INFO_PRESET_DONT_SHOW, -1);
    return;
  }
  const int answer = Ask(OptionsString(kMultiUserOff,
                                       "Warning: If you switch off the multi-user support, this will affect all "
                                       "program users. All users will be granted access to every file in the "
                                       "database.\n\nDo you really want to switch off the multi-user support?"),
                         MB_YESNO | MB_ICONQUESTION, IDYES);
  // Any answer but Yes puts the tick back. Rewriting the controls loses no other edit, because the
  // read at the top has just brought the exchanged members up to date.
  if (answer != IDYES) {
    m_multiUser = 1;
    UpdateData(FALSE);
  }
}

BOOL CPropPage_Common::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kMultiUserCheck:
        OnMultiUserClicked();
        return TRUE;
      case kResetInfoButton:
        ResetNotToShowAgainAnswers();
        // The callback is optional; calling an empty std::function would throw.
        if (m_resetDeviceChoice) m_resetDeviceChoice();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoPropertyPage::OnCommand(wParam, lParam);
}

void CPropPage_Common::OnOK() {
  UpdateData(TRUE);
  // Copies the value out only after the controls were read. Without a pointer the choice stays in
  // m_visualizer.
  if (m_pVisualizer) *m_pVisualizer = m_visualizer;
  CTessoPropertyPage::OnOK();
}
