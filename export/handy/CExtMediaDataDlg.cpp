/*
 * Asks the user what to do with a newly connected camera or removable device. Ask stores the name
 * and the import flag first, because OnInitDialog reads both while DoModal runs. A click on one of
 * the three buttons is counted and ends the dialog with that button's control id, which Ask then
 * turns into an Answer.
 */
#include "export/handy/CExtMediaDataDlg.h"

#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using D = CExtMediaDataDlg;

constexpr unsigned kUsageCategory = 12;

void Count(const char* name) { ++NamedUsageCounter(kUsageCategory, name); }

}  // namespace

CExtMediaDataDlg::CExtMediaDataDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {}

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
  // One of the two is hidden: the hint when import is offered, the import button when it is not.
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
  // The ids must be mapped, not passed on: IDCANCEL is 2, the same number as kAnswerIgnore. A
  // result that is none of the three button ids, such as IDCANCEL or the -1 of a dialog that could
  // not be created, counts as closed.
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
