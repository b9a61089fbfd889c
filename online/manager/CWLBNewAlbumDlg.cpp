/*
 * Collects the kind, name and description of a new album and turns them into the record in
 * m_album. OnInitDialog starts on the photo kind, OnCommand keeps the background box in step with
 * the chosen kind, and OnOK moves the controls into the members before FillRecord checks and
 * writes them. OnOK closes the dialog only once the record is filled.
 */
#include "online/manager/CWLBNewAlbumDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CWLBNewAlbumDlg;

}  // namespace

CWLBNewAlbumDlg::CWLBNewAlbumDlg(int32_t folderId, bool allTypesAllowed, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_allTypes(allTypesAllowed) {
  m_album.folderId = folderId;
}

bool CWLBNewAlbumDlg::FillRecord(int type, const CString& name, const CString& description,
                                 wlb::TWLBAlbumRecord& album) {
  if (name.IsEmpty() || description.IsEmpty()) return false;
  // Cleared first, since each case sets only its own codes and the record may hold those of an
  // earlier call.
  album.contentTypes.fill(0);
  switch (type) {
    case kAudio: album.contentTypes[0] = 3; break;
    // Video goes into the second code; the first stays empty.
    case kVideo: album.contentTypes[1] = 5; break;
    case kMix:
      album.contentTypes[0] = 1;
      album.contentTypes[1] = 3;
      album.contentTypes[2] = 2;
      break;
    default: album.contentTypes[0] = 1; break;
  }
  // Cut by bytes: of a 30-byte name the first 28 go into the record, while m_name keeps the full
  // text.
  album.name = std::string(name.GetString()).substr(0, 28);
  album.description = std::string(description.GetString()).substr(0, 253);
  return true;
}

BOOL CWLBNewAlbumDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!m_allTypes)
    for (int id : {kAudioId, kVideoId, kMixId})
      if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
  SetDlgItemText(kBackgroundId, ProgramText(59926, "Audio from Album as background music"));
  if (CWnd* box = GetDlgItem(kBackgroundId)) box->EnableWindow(FALSE);
  // Checks one button and clears the rest of the id range 6624 to 6627, so the four ids must stay
  // together.
  CheckRadioButton(kAudioId, kMixId, kPhotoId);
  if (CWnd* name = GetDlgItem(kNameId)) name->SetFocus();
  // FALSE keeps the focus just set on the name field; TRUE would let the dialog manager choose.
  return FALSE;
}

void CWLBNewAlbumDlg::UpdateBackground() {
  const bool mix = IsDlgButtonChecked(kMixId) == BST_CHECKED;
  if (CWnd* box = GetDlgItem(kBackgroundId)) box->EnableWindow(mix);
  // Leaving the mixed kind also clears the tick, so that a greyed box does not carry it into
  // m_background.
  CheckDlgButton(kBackgroundId, mix ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CWLBNewAlbumDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kPhotoId || id == kAudioId || id == kVideoId || id == kMixId) UpdateBackground();
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CWLBNewAlbumDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Text(dx, kNameId, m_name);
  DDX_Text(dx, kDescriptionId, m_description);
  DDX_Check(dx, kBackgroundId, m_background);
}

void CWLBNewAlbumDlg::OnOK() {
  // Runs DoDataExchange, which fills m_name and m_description; without it FillRecord would see old
  // texts.
  if (!UpdateData(TRUE)) return;
  // The radio buttons are not in the template's order.
  m_type = IsDlgButtonChecked(kAudioId) == BST_CHECKED   ? kAudio
           : IsDlgButtonChecked(kVideoId) == BST_CHECKED ? kVideo
           : IsDlgButtonChecked(kMixId) == BST_CHECKED   ? kMix
                                                         : kPhoto;
  if (!FillRecord(m_type, m_name, m_description, m_album)) {
    InfoMessageBox(ProgramText(59909, "Please enter a name for your album and a short description."), 0,
                   MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return;
  }
  EndDialog(IDOK);
}
