/*
 * Shows the details text of the error dialog it was opened from and lets the user save the report.
 * It builds no report of its own: SaveReport copies the file that ShowReport wrote before this
 * dialog opened.
 */
#include "mediadb/errors/CDBErrorExtDlg.h"

#include <string>

#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"

CDBErrorExtDlg::CDBErrorExtDlg(const CDBErrorDlg& source) : CDBErrorDlg(kTemplateId, source) {
  SetHelpName("DB_ErrorExt");
}

BOOL CDBErrorExtDlg::OnInitDialog() {
  CDBErrorDlg::OnInitDialog();
  // The edit box breaks lines only at CR LF.
  std::string details;
  // "Error code: 5\n\nText" becomes "Error code: 5\r\n\r\nText".
  for (const char* c = m_details.GetString(); *c; ++c) {
    if (*c == '\n') details += '\r';
    details += *c;
  }
  ::SetDlgItemText(m_hWnd, kEditId, details.c_str());
  return TRUE;
}

BOOL CDBErrorExtDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED) {
    SaveReport();
    return TRUE;
  }
  return CDBErrorDlg::OnCommand(wParam, lParam);
}

void CDBErrorExtDlg::SaveReport() {
  char documents[MAX_PATH] = {};
  const bool haveDocuments = SHGetSpecialFolderPath(m_hWnd, documents, CSIDL_PERSONAL, FALSE) != 0;
  CFileDialog dialog(FALSE, ".txt", "Database_Error.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  // The dialog structure holds only a pointer, so `documents` has to live until DoModal returns.
  if (haveDocuments) dialog.m_ofn.lpstrInitialDir = documents;
  if (dialog.DoModal() != IDOK) return;
  // A report that was never written leaves nothing to copy, and a failed
  // copy says nothing.
  ::CopyFile(m_reportPath, dialog.GetPathName(), FALSE);
}
