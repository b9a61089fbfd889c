#include "export/dialogs/CJpegExportOptionsDlg.h"

#include <cstdlib>

#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kSliderRange = 80;

void EnsureJpegExportOptionsTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CJpegExportOptionsDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("JPEG export options", 150, 110);
  using D = CJpegExportOptionsDlg;
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 10, 12, 60, 8, -1, "Quality (%)"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 24, 40, 13, D::kQualityId, ""),
      TemplateItem("msctls_trackbar32", WS_VISIBLE | TBS_VERT | TBS_NOTICKS | WS_TABSTOP, 70, 8, 20, 90, D::kSliderId,
                   ""),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 96, 70, 48, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 96, 88, 48, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CJpegExportOptionsDlg::kTemplateId, d.Build());
}

}  // namespace

CJpegExportOptionsDlg::CJpegExportOptionsDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureJpegExportOptionsTemplate();
  SetHelpName("JPEG_Settings");
}

BOOL CJpegExportOptionsDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  SendDlgItemMessage(kSliderId, TBM_SETRANGE, FALSE, MAKELPARAM(0, kSliderRange));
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
  if (dialog.DoModal() != IDOK) return false;
  quality = dialog.GetQuality();
  return true;
}

}  // namespace

void RegisterJpegExportOptionsDialog() { RegisterJpegQualityDialog(&ShowJpegQuality); }

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_export_dialogs_CJpegExportOptionsDlg();
void DialogTemplateBuilder_export_dialogs_CJpegExportOptionsDlg() { EnsureJpegExportOptionsTemplate(); }
