#pragma once
// The modeless progress window of the asynchronous conversions: it queues
// each job on the conversion thread with itself as the window to report
// to, shows the current and overall progress, the time used and left and
// the encoder's speed, collects the errors and reports them once at the end.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "platform/base/CString.h"
#include "ui/progress/CProgressMessageDlg.h"

class CConvertDlg : public CProgressMessageDlg {
 public:
  static constexpr UINT kTemplateId = 3092;

  // Where the jobs go: the conversion thread, unless a caller gives another.
  using Queue = std::function<int(std::shared_ptr<CConversionInfo>, SharedEvent, int*, const ConvertNotification&)>;

  explicit CConvertDlg(CWnd* parent, Queue queue = QueueConversion);
  ~CConvertDlg() override;

  BOOL CreateModeless();
  bool AddJob(std::shared_ptr<CConversionInfo> job);
  void SetStartFirst(bool on) { m_startFirst = on; }
  bool HasWindow() const { return GetSafeHwnd() != nullptr; }

  BOOL OnInitDialog() override;
  // The jobs notice the event between blocks and end with a failure; the
  // window stays until they have.
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Thousandths of all jobs that are done, after a progress report.
  LONG GetDoneShare() const { return m_shownDone; }
  const std::vector<CString>& GetErrors() const { return m_errors; }
  size_t GetJobCount() const { return m_jobs.size(); }

 private:
  struct Item {
    std::shared_ptr<CConversionInfo> job;
    LONG lengthMs = 0;
  };
  void OnStart(int number, LPARAM samples);
  void OnProgress(LPARAM samples);
  void OnDone(int number);
  void OnFailed(int number, LPARAM code);
  void OnRenamed(int number, LPARAM path);
  void FinishIfEmpty(bool failedLast);
  void ReportErrors();
  void ShowTime(int id, LONGLONG milliseconds);
  void SetSingle(LPARAM samples);
  LONG ShareOf(const Item& item) const;

  Queue m_queue;
  std::map<int, Item> m_jobs;
  std::vector<CString> m_errors;
  SharedEvent m_cancel;
  DWORD m_startTime = 0;
  LONGLONG m_totalMs = 0;
  LONG m_currentShare = 0;
  LONG m_doneShare = 0;
  LONG m_shownDone = 0;
  LPARAM m_currentSamples = 1;
  LONG m_currentLengthMs = 0;
  bool m_startFirst = false;
  bool m_cancelled = false;
};
