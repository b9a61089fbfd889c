/*
 * Loads the crash log into the text control when the dialog opens.
 */
#include "ui/crash/CCrashReportDlg.h"

#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CCrashReportDlg::CCrashReportDlg() : CTessoDlg(kTemplateId, nullptr) {}

BOOL CCrashReportDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
  // The order matters: ReadCrashLog runs only with a non-empty path, and the text is fetched only
  // after it succeeds; otherwise the template's text stays.
  if (path && *path && ReadCrashLog()) SetDlgItemText(kReportTextId, GetCrashLogText());
  return TRUE;
}
