/*
 * Keeps a slider and a number field on one quality value. The slider counts down from the top, so
 * position and quality are converted into each other by subtracting from 100. ShowJpegQuality runs
 * the dialog and is handed to the JPEG export options as a function pointer at registration.
 */
#include "export/dialogs/CJpegExportOptionsDlg.h"

#include <cstdlib>

#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kSliderRange = 80;

}  // namespace

CJpegExportOptionsDlg::CJpegExportOptionsDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("JPEG_Settings");
}

BOOL CJpegExportOptionsDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  SendDlgItemMessage(kSliderId, TBM_SETRANGE, FALSE, MAKELPARAM(0, kSliderRange));
  // Quality 75 sits at position 25. A quality under 20 lies beyond the range: the slider stops at
  // its end, while the field shows the real number.
  SendDlgItemMessage(kSliderId, TBM_SETPOS, TRUE, 100 - m_quality);
  SetDlgItemInt(kQualityId, static_cast<UINT>(m_quality), TRUE);
  return TRUE;
}

LRESULT CJpegExportOptionsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    const int position = static_cast<int>(SendDlgItemMessage(kSliderId, TBM_GETPOS));
    m_quality = 100 - position;
    SetDlgItemInt(kQualityId, static_cast<UINT>(m_quality), TRUE);
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

void CJpegExportOptionsDlg::OnOK() {
  CString text;
  GetDlgItemText(kQualityId, text);
  char* end = nullptr;
  // Parsing stops at the first character that is no digit, so 80x is caught through end; a huge
  // number saturates and fails the range test.
  const long typed = std::strtol(text.GetString(), &end, 10);
  // Text that is no number keeps the dialog open, as integer fields do.
  if (text.IsEmpty() || (end && *end) || typed < 1 || typed > 100) {
    InfoMessageBox("Please enter a quality between 1 and 100.", 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return;
  }
  m_quality = static_cast<int>(typed);
  CRVTessoDialog::OnOK();
}

namespace {

bool ShowJpegQuality(int& quality) {
  CJpegExportOptionsDlg dialog(CWnd::GetActiveWindow());
  dialog.SetQuality(quality);
  // A cancel leaves the caller's quality untouched.
  if (dialog.DoModal() != IDOK) return false;
  quality = dialog.GetQuality();
  return true;
}

}  // namespace

void RegisterJpegExportOptionsDialog() { RegisterJpegQualityDialog(&ShowJpegQuality); }
