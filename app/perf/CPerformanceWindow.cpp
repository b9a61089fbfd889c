/*
 * Passes both calls straight to the shared dialog and keeps no state itself.
 */
#include "app/perf/CPerformanceWindow.h"

#include "app/perf/CPerformanceDialog.h"

void CPerformanceWindow::ToggleVisible() { CPerformanceDialog::GetInstance()->ToggleVisible(); }

void CPerformanceWindow::SaveLog(const char* fileName) { CPerformanceDialog::GetInstance()->Dump(fileName); }
