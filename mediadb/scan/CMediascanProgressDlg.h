#pragma once
// The window of a running media scan: it owns the engine, turns the
// engine's events (posted to the GUI thread) into its texts and two bars,
// and pauses or cancels the scan. Created once per program run and then
// only hidden and shown; it can fade into the main window's scan indicator
// and back. The engine comes and goes: made by the first job, dropped when
// its end job is done, on Cancel and at shut-down.

#include <memory>
#include <string>
#include <vector>

#include "mediadb/scan/CMediascanProgressModel.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/activity/CBackgroundActivity.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CMediaScanEngine;
class CMediaScanMessage;

class CMediascanProgressDlg : public CRVTessoDialog, public IMediaScanEngineListener {
 public:
  static constexpr UINT kTemplateId = 32517;
  static constexpr int kFolderLineId = 1006;
  static constexpr int kFileLineId = 4683;
  static constexpr int kThumbnailId = 5399;
  static constexpr int kSearchPictureId = 5317;
  static constexpr int kTotalBarId = 4685;
  static constexpr int kSingleBarId = 4686;
  static constexpr int kStatusLineId = 5830;
  static constexpr int kPauseId = 4428;
  static constexpr UINT kScanEventMessage = 1690;
  static constexpr UINT kIndicatorRefreshMessage = 1025;
  static constexpr UINT_PTR kStartTimer = 472;
  static constexpr UINT kStartDelayMs = 350;
  static constexpr UINT kFadeMs = 300;
  static constexpr int kTotalRange = 1000;
  static constexpr int kSingleRange = 100;

  CMediascanProgressDlg(CMediaScanMessage* job, int priority, CWnd* parent);
  ~CMediascanProgressDlg() override;

  // Queues the job on the engine, or makes an engine with it as first job.
  void PostJob(CMediaScanMessage* job, int priority);
  // Creates the window under the main window and readies the bars.
  bool CreateWindowOnce(CWnd* mainWindow);
  // Stops the engine with its unfinished jobs kept for the next run.
  void ShutDown();
  // Sends the window into the indicator or brings it back.
  void Toggle();
  // Fades a hidden window in again unless the user sent it away.
  void Reappear();

  CMediaScanEngine* GetEngine() const { return m_engine; }
  bool IsPaused() const { return m_paused; }
  const CMediascanProgressModel& GetModel() const { return m_model; }
  int GetTotalBar() const { return m_totalBarValue; }
  int GetSingleBar() const { return m_singleBarValue; }
  CBackgroundActivity* GetActivity() const { return m_activity.get(); }

  // Engine thread: posted on to the GUI thread.
  void OnScanEvent(int event, int value) override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const char* GetIniFileName() const override { return "Dialogs\\MediascanProgressDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool StartFade(UINT ms, bool fadeIn) override;
  void OnFadeFinished(bool fadeIn) override;

 private:
  void OnEngineEvent(int event, int value);
  void OnPause();
  void OnFadeStep();
  // Places the window on its way from its own place (0) to the indicator (1).
  void MoveAlongFlight(double x);
  void DropEngine(BOOL keep);
  void EndActivity();
  void ShowBars();
  // Hides the window, by a fade when fading is on.
  void FadeAway();
  void HideNow() override;
  CRV_PeakMeterCtrl* ReadyBar(CRV_PeakMeterCtrl& own, int id, int range);

  CMediascanProgressModel m_model;
  CRV_PeakMeterCtrl m_totalBarOwn;
  CRV_PeakMeterCtrl m_singleBarOwn;
  CRV_PeakMeterCtrl* m_totalBar = nullptr;
  CRV_PeakMeterCtrl* m_singleBar = nullptr;
  int m_totalBarValue = 0;
  int m_singleBarValue = 0;
  bool m_created = false;
  bool m_paused = false;
  // The scan as an activity of the main window's scan indicator.
  std::unique_ptr<CBackgroundActivity> m_activity;
  CMediaScanEngine* m_engine = nullptr;
  // The running fade, for the flight to and from the indicator.
  DWORD m_fadeStart = 0;
  UINT m_fadeLength = 0;
  bool m_fadeIn = true;
  bool m_fading = false;
};

// What the window tells the user when a scan ends with files that got no
// catalogue row: the first names of them and how many more there are.
std::string UnwrittenFilesText(const std::vector<std::string>& names, size_t count);
