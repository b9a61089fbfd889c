#include "mediadb/handler/StatisticsCommand.h"

#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/mfc/Mfc.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/CProgressMessageUI.h"
#include "ui/stats/CRVDBStats.h"

bool GatherStatisticsWithProgress(CDatabaseHandler& handler, CWnd* parent, DatabaseStatistics* statistics) {
  if (!statistics || !handler.EnsureOpen()) return false;
  CProgressMessageDlg box(kStatisticsProgressTemplate, parent);
  if (!box.Create(kStatisticsProgressTemplate, parent)) return handler.GetStatistics(statistics, nullptr);
  if (parent) box.CenterWindow(parent);
  box.ShowWindow(SW_SHOW);
  box.EnableCancel(TRUE);
  box.ShowCancel(SW_SHOW);
  box.SetTextById(kStatisticsProgressText);
  bool gathered;
  {
    CProgressMessageUI progress(&box);
    progress.UseMainBar();
    gathered = handler.GetStatistics(statistics, &progress);
  }
  // A cancel after the last query still means the user did not want the
  // numbers.
  const bool cancelled = box.IsCancelled() != FALSE;
  if (box.GetSafeHwnd()) box.DestroyWindow();
  return gathered && !cancelled;
}

bool RunStatisticsCommand(CDatabaseHandler& handler, CWnd* parent) {
  DatabaseStatistics statistics;
  if (!GatherStatisticsWithProgress(handler, parent, &statistics)) return false;
  CRVDBStats dialog(statistics, parent);
  dialog.DoModal();
  return true;
}
