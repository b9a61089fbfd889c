#include "export/handy/CExtMediaDataDlg.h"

#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using D = CExtMediaDataDlg;

constexpr unsigned kUsageCategory = 12;

void EnsureExtMediaDataTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, D::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Treatment of external media contents", 315, 164);
  const DWORD text = WS_VISIBLE | SS_LEFT;
  d.items = {
      TemplateItem("Static", text, 10, 8, 295, 64, D::kDeviceText, ""),
      TemplateItem("Static", text, 10, 76, 295, 20, D::kDisplayText,
                   "If you would like to view the contents of the storage medium, then you can do so via the "
                   "'Display' option."),
      TemplateItem("Static", text, 10, 100, 295, 30, D::kHint,
                   "(Note: Before you remove a device from the system, please click on 'Safely remove hardware' in "
                   "the task with the right mouse button to eject the medium, otherwise your data may be lost!)"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 10, 140, 90, 16, D::kImport, "Import"),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 112, 140, 90, 16, D::kDisplay, " displaying"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 214, 140, 90, 16, D::kIgnore, "Ignore"),
  };
  table.Register(ResourceTable::Kind::Dialog, D::kTemplateId, d.Build());
}

void Count(const char* name) { ++NamedUsageCounter(kUsageCategory, name); }

}  // namespace

CExtMediaDataDlg::CExtMediaDataDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) { EnsureExtMediaDataTemplate(); }

std::string CExtMediaDataDlg::DeviceText(const std::string& deviceName) {
  return "\nA camera or a removable device has been connected:\n" + deviceName +
         "\n\nIf there are images or video on the camera or removable device,\nthen you can copy these to the PC "
         "via the 'Import' option.";
}

void CExtMediaDataDlg::RegisterControls() {
  RegisterControl("IDC_BTN_IMPORT", kImport, nullptr, this);
  RegisterControl("IDC_BTN_SHOW", kDisplay, nullptr, this);
  RegisterControl("IDC_BTN_IGNORE", kIgnore, nullptr, this);
  RegisterControl("IDC_TXT_DEVICE", kDeviceText, nullptr, this);
  RegisterControl("IDC_HINT", kHint, nullptr, this);
  RegisterControl("IDC_Text2", kDisplayText, nullptr, this);
}

BOOL CExtMediaDataDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // Set as text, never used as a format: a name may hold "%".
  SetDlgItemText(kDeviceText, DeviceText(m_deviceName).c_str());
  if (CWnd* control = GetDlgItem(m_importOffered ? kHint : kImport)) control->ShowWindow(SW_HIDE);
  Count("ExternMedia_Open");
  return TRUE;
}

BOOL CExtMediaDataDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (code == BN_CLICKED && (id == kImport || id == kDisplay || id == kIgnore)) {
    Count(id == kImport ? "ExternMedia_Import" : id == kDisplay ? "ExternMedia_Show" : "ExternMedia_Ignore");
    EndDialog(static_cast<int>(id));
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

int CExtMediaDataDlg::Ask(const std::string& deviceName, bool importOffered) {
  m_deviceName = deviceName;
  m_importOffered = importOffered;
  switch (DoModal()) {
    case kImport:
      return kAnswerImport;
    case kDisplay:
      return kAnswerDisplay;
    case kIgnore:
      return kAnswerIgnore;
    default:
      return kAnswerClosed;
  }
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_export_handy_CExtMediaDataDlg();
void DialogTemplateBuilder_export_handy_CExtMediaDataDlg() { EnsureExtMediaDataTemplate(); }
