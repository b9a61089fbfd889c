#include "video/clips/CVideoConfigStreamingDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureVideoConfigStreamingTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CVideoConfigStreamingDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 260, d.cy = 52;
  d.title = "Configure Internet Video Streaming";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE, 7, 10, 24, 10, -1, "URL:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 34, 8, 219, 13, CVideoConfigStreamingDlg::kUrlEdit, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 30, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 203, 30, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CVideoConfigStreamingDlg::kTemplateId, d.Build());
}

}  // namespace

CVideoConfigStreamingDlg::CVideoConfigStreamingDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureVideoConfigStreamingTemplate();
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_video_clips_CVideoConfigStreamingDlg();
void DialogTemplateBuilder_video_clips_CVideoConfigStreamingDlg() { EnsureVideoConfigStreamingTemplate(); }
