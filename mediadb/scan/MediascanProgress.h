#pragma once
// The rest of the program's way into the media scan: post a job (the
// progress window and its engine are made on first use), resume the jobs a
// previous run left, end the scan when the main window goes, and show or
// toggle the progress window. GUI thread only.

#include "platform/base/WinTypes.h"

class CMediaScanMessage;
class CMediascanProgressDlg;

// 0 for a null job and for one not worth a progress display; else whether
// the progress window exists afterwards.
BOOL ShowMediascanProgress(CMediaScanMessage* job);
BOOL PostScanJob(CMediaScanMessage* job, int priority);
// Creates the window the first time, or fades a hidden one in unless the
// user sent it into the indicator; only while a scan runs and the program
// is in the foreground. The main window also calls it when activated.
void ShowMediascanProgressDialog();
// At start-up: an engine is made when the last run left jobs, and loads
// them.
void ResumeUnfinishedScan();
// At the end of the main window: the engine stops and keeps what it did not
// finish, the window goes, and the call waits for every engine's thread.
void ShutDownMediaScan();
BOOL IsMediaScanRunning();
void ToggleMediascanProgress();
// The progress window, null before the first job.
CMediascanProgressDlg* GetMediascanProgressDlg();
