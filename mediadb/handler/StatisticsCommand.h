#pragma once
// The main window's "Statistics" command: the numbers of the media
// database are gathered under a progress box the user can cancel, then
// shown in the statistics dialog.

#include "ui/stats/DatabaseStatistics.h"

class CDatabaseHandler;
class CWnd;

// The progress box the numbers are gathered under, and its text.
constexpr unsigned kStatisticsProgressTemplate = 3094;
constexpr unsigned kStatisticsProgressText = 64108;

// Opens the database when it must and gathers the numbers under the
// progress box over `parent`. False when the database cannot be read or
// the user cancelled: the caller then shows nothing.
bool GatherStatisticsWithProgress(CDatabaseHandler& handler, CWnd* parent, DatabaseStatistics* statistics);

// Gathers and, unless that failed or was cancelled, shows the dialog
// (modal). True when the dialog was shown.
bool RunStatisticsCommand(CDatabaseHandler& handler, CWnd* parent);
