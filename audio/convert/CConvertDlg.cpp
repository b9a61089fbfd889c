/*
 * Hands conversion jobs to a queue and turns the window messages that come back into progress
 * bars, times and a closing error list. AddJob keeps each job in m_jobs under the number the queue
 * gave it, and WindowProc uses that number to find the job again when it starts, is renamed,
 * finishes or fails. Done and failed jobs are both erased, and whichever empties the map makes
 * FinishIfEmpty report the errors and close the window or show it as finished. Overall progress is
 * counted in thousandths of m_totalMs, to which each added job contributes its length.
 */
#include "audio/convert/CConvertDlg.h"

#include <algorithm>
#include <cstdio>

#include "audio/convert/ConversionSettings.h"
#include "files/manager/FileChangeNotification.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"
#include "ui/progress/ProgressIds.h"

namespace ids = progress_ids;

namespace {

constexpr LONG kWholeShare = 1000;

// Read when the last job ends, so a change made during the run still counts; a missing setting
// means close.
bool AutoClose() { return ReadConversionSetting("Options", "AutoCloseProgressDlg", 1) != 0; }

}  // namespace

CConvertDlg::CConvertDlg(CWnd* parent, Queue queue)
    : CProgressMessageDlg(kTemplateId, parent), m_queue(std::move(queue)) {
  SetHelpName("ProgressEncoding");
}

// Jobs still queued keep the cancel event; set, it ends them without output.
CConvertDlg::~CConvertDlg() {
  if (m_cancel && !m_jobs.empty()) SetEvent(m_cancel.get());
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CConvertDlg::CreateModeless() { return Create(kTemplateId, GetParentGiven()); }

BOOL CConvertDlg::OnInitDialog() {
  CProgressMessageDlg::OnInitDialog();
  // AddJob may already have made the event. A second one would cut the jobs queued so far off from
  // Cancel.
  if (!m_cancel) m_cancel = MakeSharedEvent();
  if (CWnd* close = GetDlgItem(ids::kClose)) close->ShowWindow(SW_HIDE);
  SetText("Converting...");
  m_currentSamples = 1;
  SetUsedTimeText(this, nullptr);
  SetRemainingTimeText(this, nullptr);
  SetEncoderSpeedText(this, nullptr);
  m_startTime = timeGetTime();
  return TRUE;
}

bool CConvertDlg::AddJob(std::shared_ptr<CConversionInfo> job) {
  if (!job) return false;
  const LONG length = static_cast<LONG>(job->GetSource().GetLengthMs());
  // Media class 3 counts as one second, and a negative length as nothing. With a song of 180000 ms
  // and one such record the total is 181000, and ShareOf gives them 994 and 5 thousandths.
  m_totalMs += job->GetSource().GetMediaClass() == 3 ? 1000 : std::max<LONG>(length, 0);
  if (!m_cancel) m_cancel = MakeSharedEvent();
  // The window has to exist before jobs are added, or their messages have no handle to go to.
  const ConvertNotification notify{GetSafeHwnd() ? kNotifyWindow : kNotifyNone, GetSafeHwnd(), nullptr};
  int number = 0;
  // The item takes its own reference first, because the queue call moves `job` away.
  Item item{job, length};
  if (!m_queue || m_queue(std::move(job), m_cancel, &number, notify) != 0) return false;
  m_jobs[number] = std::move(item);
  return true;
}

LONG CConvertDlg::ShareOf(const Item& item) const {
  if (m_totalMs > 0) {
    if (item.job->GetSource().GetMediaClass() == 3) return static_cast<LONG>(1000000 / m_totalMs);
    return static_cast<LONG>(static_cast<LONGLONG>(item.lengthMs) * kWholeShare / m_totalMs);
  }
  // Sources of unknown length count alike.
  return kWholeShare / static_cast<LONG>(std::max<size_t>(m_jobs.size(), 1));
}

void CConvertDlg::OnStart(int number, LPARAM samples) {
  const auto found = m_jobs.find(number);
  if (found != m_jobs.end()) {
    const CFileInfo& source = found->second.job->GetSource();
    const bool entry = (source.m_stateA & CFileInfo::A14_InContainer) && !source.GetTitle().IsEmpty();
    SetSubText(entry ? source.GetTitle().GetString() : source.GetDisplayName());
    m_currentLengthMs = found->second.lengthMs;
    m_currentShare = ShareOf(found->second);
  } else {
    SetSubText("");
    m_currentLengthMs = 0;
  }
  // Kept at 1 or more because SetSingle and OnProgress divide by it.
  m_currentSamples = std::max<LPARAM>(samples, 1);
  SetSingle(0);
}

// Minutes are not folded into hours: 3725000 ms shows as 62:05.
void CConvertDlg::ShowTime(int id, LONGLONG milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d", static_cast<int>(milliseconds / 60000),
                static_cast<int>((milliseconds % 60000) / 1000));
  if (id == ids::kTimeUsed) SetUsedTimeText(this, text);
  else SetRemainingTimeText(this, text);
}

// The bars of the layout show per cent.
void CConvertDlg::SetSingle(LPARAM samples) {
  // Widened before multiplying, since 30 million samples times 100 no longer fits 32 bits.
  SetPos(static_cast<int>(static_cast<LONGLONG>(samples) * 100 / m_currentSamples));
}

// The report is credited to the job started last. With 500 thousandths done and a current share of
// 250, half its samples give 625; after 50 s the whole is estimated at 80 s, so 30 s remain.
void CConvertDlg::OnProgress(LPARAM samples) {
  // Subtracted as unsigned 32-bit values, so the result holds when the timer wraps past zero.
  const LONGLONG elapsed = static_cast<LONGLONG>(timeGetTime() - m_startTime);
  const LONG done = static_cast<LONG>(static_cast<LONGLONG>(m_currentShare) * samples / m_currentSamples) + m_doneShare;
  m_shownDone = done;
  const LONGLONG remaining = done > 0 ? std::max<LONGLONG>(elapsed * kWholeShare / done - elapsed, 0) : 0;
  ShowTime(ids::kTimeRemain, remaining);
  ShowTime(ids::kTimeUsed, elapsed);
  if (m_currentLengthMs != 0) {
    // Media time converted per time spent: 500 thousandths of 600000 ms in 30000 ms gives 10.00 x.
    const double speed = elapsed > 0 ? static_cast<double>(m_totalMs) * done * 0.001 / static_cast<double>(elapsed) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f x", speed);
    SetEncoderSpeedText(this, text);
  }
  SetSingle(samples);
  SetSubPos(done / 10);
}

void CConvertDlg::OnDone(int number) {
  const auto found = m_jobs.find(number);
  if (found != m_jobs.end()) {
    // The lists and the catalogue learn of the new file.
    PostFileChangeNotification(nullptr, found->second.job->GetTargetPath(), 0);
    if (m_totalMs > 0) m_doneShare += ShareOf(found->second);
    m_jobs.erase(found);
  }
  SetSingle(0);
  const LONGLONG elapsed = static_cast<LONGLONG>(timeGetTime() - m_startTime);
  ShowTime(ids::kTimeUsed, elapsed);
  ShowTime(ids::kTimeRemain, elapsed);
  FinishIfEmpty(false);
}

void CConvertDlg::OnFailed(int number, LPARAM code) {
  const auto found = m_jobs.find(number);
  if (found != m_jobs.end()) {
    // A job the user cancelled ends without output as asked; any other
    // that makes no file is said, so no conversion fails in silence.
    if (code != kConvertNoOutput || !m_cancelled) {
      CString text(found->second.job->GetSource().GetDisplayName());
      // A code not named here leaves just the file's name in the list.
      if (code == kConvertEncodingError) text += " - Encoding error";
      else if (code == kConvertProtected || code == 26) text += " - DRM-protected music";
      else if (code == kConvertNoOutput) text += " - No file was made";
      m_errors.push_back(text);
    }
    m_jobs.erase(found);
  }
  SetSingle(0);
  SetSubPos(0);
  SetUsedTimeText(this, nullptr);
  SetRemainingTimeText(this, nullptr);
  SetEncoderSpeedText(this, nullptr);
  FinishIfEmpty(true);
}

// Matters only before the job's done message: OnDone announces the stored path and then drops the
// job.
void CConvertDlg::OnRenamed(int number, LPARAM path) {
  const auto found = m_jobs.find(number);
  if (found != m_jobs.end() && path) found->second.job->SetTargetPath(reinterpret_cast<const char*>(path));
}

// `failedLast` speaks of the job that ended last. An earlier failure followed by a success still
// leaves closing to the setting.
void CConvertDlg::FinishIfEmpty(bool failedLast) {
  if (!m_jobs.empty()) return;
  ReportErrors();
  if (failedLast || AutoClose()) {
    DestroyWindow();
    return;
  }
  ShowEncoderFinished(this);
}

void CConvertDlg::ReportErrors() {
  if (m_errors.empty()) return;
  CString text("When converting the files, the following error occurred:\n\n");
  for (const CString& error : m_errors) text += error + "\n";
  // Emptied before the box opens, because the box pumps messages and a nested call would otherwise
  // report the same errors again.
  m_errors.clear();
  MessageBox(GetSafeHwnd(), text, "Convert", MB_OK | MB_ICONINFORMATION);
}

// The base class is not called, so the window lives on until the last job reports back.
// m_cancelled makes OnFailed leave out the kConvertNoOutput failures that the event brings, while
// other codes are still listed.
void CConvertDlg::OnCancel() {
  EnableCancel(FALSE);
  m_cancelled = true;
  if (m_cancel) SetEvent(m_cancel.get());
}

// wParam is the job number; lParam is the sample total, the samples done, the error code or the
// new path, depending on the message. The path travels as a bare pointer, so it must stay valid
// until the message is handled.
LRESULT CConvertDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int number = static_cast<int>(wParam);
  switch (message) {
    case kConvertJobStarted:
      OnStart(number, lParam);
      return 0;
    case kConvertJobProgress:
      OnProgress(lParam);
      return 0;
    case kConvertJobDone:
      OnDone(number);
      return 0;
    case kConvertJobFailed:
      OnFailed(number, lParam);
      return 0;
    case kConvertJobRenamed:
      OnRenamed(number, lParam);
      return 0;
    default:
      return CProgressMessageDlg::WindowProc(message, wParam, lParam);
  }
}
