/*
 * Puts the choice between two sources of audio to the user and answers through the dialog's result
 * code. The buttons are registered first, the base class sets the dialog up, and then each button
 * gets its caption, either as a skinned control or as the plain one of the template. Only the file
 * button is handled here; other commands go on to the base class.
 */
#include "online/dialogs/CChooseAudioSourceDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CChooseAudioSourceDlg::CChooseAudioSourceDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
}

void CChooseAudioSourceDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, &m_online, this);
  RegisterControl("IDC_BUTTON1", kFileButtonId, &m_file, this);
}

BOOL CChooseAudioSourceDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  const struct {
    CRV_UniButton* button;
    int id;
    CString caption;
  } buttons[] = {
      {&m_online, IDOK, ProgramText(59928, "Select an audio file from an existing album or from the clipboard...")},
      {&m_file, kFileButtonId,
       ProgramText(59929, "Upload an audio file from the hard drive on your PC or assign one from the album...")},
  };
  for (const auto& [button, id, caption] : buttons) {
    // Without a skin the template's own buttons stand.
    if (!button->GetSafeHwnd()) {
      SetDlgItemText(id, caption);
      continue;
    }
    // Long captions wrap inside the button, centred both ways.
    button->SetTextFormat(DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    button->SetText(caption);
  }
  return TRUE;
}

// The first button needs no code of its own, since kOnlineAudio equals IDOK and the base class
// gets that command. The file button has no standard id, so its result 6 is given here.
BOOL CChooseAudioSourceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kFileButtonId) {
    EndDialog(kAudioFile);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
