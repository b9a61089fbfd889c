/*
 * Sets up two forms of the information box: one registers its controls under text names, the other
 * shows its frame while it opens.
 */
#include "ui/info/CInformationDlg.h"

#include "ui/info/InfoBoxFlags.h"

CInformationDlg::CGUIInfoDlg::CGUIInfoDlg(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {
  EnableDialogHelp(true);
}

void CInformationDlg::CGUIInfoDlg::RegisterControls() {
  static const struct {
    const char* name;
    int id;
  } kNames[] = {
      {"IDOK", IDOK},
      {"IDOKALL", IDOKALL},
      {"IDCANCEL", IDCANCEL},
      {"IDIGNORE", IDIGNORE},
      {"IDIGNOREALL", IDIGNOREALL},
      {"IDNO", IDNO},
      {"IDRETRY", IDRETRY},
      {"IDYES", IDYES},
      {"IDC_DONT_SHOW_ME_AGAIN", IDC_DONT_SHOW_ME_AGAIN},
      {"IDC_INFORMATION", IDC_INFORMATION},
      {"IDC_DLG_FRAME", IDC_DLG_FRAME},
      {"IDC_INFO_ICON", IDC_INFO_ICON},
      {"ID_HELP", ID_INFO_HELP},
      {"IDYESALL", IDYESALL},
      {"IDNOALL", IDNOALL},
      {"IDC_ALWAYS", IDC_ALWAYS},
      {"IDC_NEVER", IDC_NEVER},
  };
  // The text and the number are separate keys: "ID_HELP", for example, is registered with the
  // number ID_INFO_HELP.
  for (const auto& entry : kNames) RegisterControl(entry.name, entry.id, nullptr, this);
}

BOOL CInformationDlg::CNativeInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A dialog without this control yields null, and the step is skipped.
  if (CWnd* frame = GetDlgItem(IDC_DLG_FRAME)) frame->ShowWindow(SW_SHOW);
  return TRUE;
}
