#include "video/clips/CVideoConfigStreamingDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CVideoConfigStreamingDlg::CVideoConfigStreamingDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("VideoConfigStream");
}

BOOL CVideoConfigStreamingDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  // A longer address would not fit the slot, which would go on showing the
  // old stream under the new one's name.
  SendDlgItemMessage(kUrlEdit, EM_LIMITTEXT, kMaxUrl, 0);
  return result;
}

void CVideoConfigStreamingDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Text(dx, kUrlEdit, Url);
}
