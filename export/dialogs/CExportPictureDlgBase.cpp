/*
 * Holds the fixed profile id and folder for the upper page, and sends the page's OK and Cancel to
 * the owning dialog as commands, so that dialog's own checks decide whether anything closes.
 */
#include "export/dialogs/CExportPictureDlgBase.h"

#include "export/dialogs/CExportPictureDlg.h"

CExportPictureDlgBase::CExportPictureDlgBase(UINT templateId, CExportPictureDlg* owner, CExportPictureList* profiles,
                                             int presetId, const std::string& folder)
    : CRVTessoDialog(templateId, owner), m_owner(owner), m_profiles(profiles), m_folder(folder), m_presetId(presetId) {
  SetHelpName("ExportPicture");
}

void CExportPictureDlgBase::SetDetailText(const std::string& text) { SetDlgItemText(kDetail, text.c_str()); }

void CExportPictureDlgBase::OnOK() { m_owner->SendMessage(WM_COMMAND, IDOK, 0); }
void CExportPictureDlgBase::OnCancel() { m_owner->SendMessage(WM_COMMAND, IDCANCEL, 0); }
