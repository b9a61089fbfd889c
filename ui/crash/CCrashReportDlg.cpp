#include "ui/crash/CCrashReportDlg.h"

#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

// The template, unless the program's resources bring their own.
void EnsureCrashReportTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CCrashReportDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 355, d.cy = 345;
  d.title = "Error report";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Edit", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 7, 7,
                   341, 310, CCrashReportDlg::kReportTextId, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 298, 324, 50, 14, IDOK, "Close"),
  };
  table.Register(ResourceTable::Kind::Dialog, CCrashReportDlg::kTemplateId, d.Build());
}

}  // namespace

CCrashReportDlg::CCrashReportDlg() : CTessoDlg(kTemplateId, nullptr) { EnsureCrashReportTemplate(); }

BOOL CCrashReportDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
  if (path && *path && ReadCrashLog()) SetDlgItemText(kReportTextId, GetCrashLogText());
  return TRUE;
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_crash_CCrashReportDlg();
void DialogTemplateBuilder_ui_crash_CCrashReportDlg() { EnsureCrashReportTemplate(); }
