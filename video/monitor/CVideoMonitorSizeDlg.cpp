/*
 * Lets the user enter a width and a height through paired edit and spin controls; data exchange
 * carries the numbers between the edits and SizeWidth and SizeHeight, which must hold their
 * starting values before initialisation.
 */
#include "video/monitor/CVideoMonitorSizeDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using D = CVideoMonitorSizeDlg;

}  // namespace

CVideoMonitorSizeDlg::CVideoMonitorSizeDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("VideoMonitorDlgSize");
}

BOOL CVideoMonitorSizeDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  const struct {
    int spin, edit, value;
  } spins[] = {{kWidthSpin, kWidthEdit, SizeWidth}, {kHeightSpin, kHeightEdit, SizeHeight}};
  for (const auto& s : spins) {
    CWnd* spin = GetDlgItem(s.spin);
    if (!spin) continue;
    // The range goes first, because a spin control clamps a new position to the range it has at
    // that moment.
    spin->SendMessage(UDM_SETRANGE32, kMinimum, kMaximum);
    spin->SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(LOWORD(static_cast<DWORD>(s.value))));
    if (CWnd* edit = GetDlgItem(s.edit)) spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->m_hWnd), 0);
  }
  return result;
}

void CVideoMonitorSizeDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Text(dx, kWidthEdit, SizeWidth);
  // Each range check directly follows its own field's transfer, since a failed check returns the
  // focus to the field exchanged last.
  DDV_MinMaxInt(dx, SizeWidth, kMinimum, kMaximum);
  DDX_Text(dx, kHeightEdit, SizeHeight);
  DDV_MinMaxInt(dx, SizeHeight, kMinimum, kMaximum);
}
