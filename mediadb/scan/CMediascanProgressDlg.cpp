/*
 * Shows a running scan and steers its engine from the GUI thread. The first job makes an engine, a
 * short timer starts it, and its events come back as posted messages that update the model, from
 * which the texts and bars are filled. The end event, Cancel, shut-down and the destructor let go
 * of the engine through one routine, which is told whether to keep the unfinished jobs. The
 * window's place and minimized state live in user settings, and fades move the window between that
 * place and the scan indicator.
 */
#include "mediadb/scan/CMediascanProgressDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/runtime/AppServices.h"
#include "files/manager/CQuestionBox.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCRect.h"
#include "foundation/usage/CCRMInt.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "platform/kernel/Time.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr DWORD kMediascanProgressUserSettingsFlag = 4;
constexpr UINT kMediascanProgressUsageCategory = 5;
constexpr UINT kIndicatorText = 64601;
constexpr UINT kPauseText = 64597;
constexpr UINT kProceedText = 64132;
// The window sits this far above the main window's bottom edge at first.
constexpr int kFirstPlaceLift = 100;

}  // namespace

// `count` may be larger than names.size(), because the engine hands over only the first names.
// With 12 names and a count of 40, ten are listed and the last line says 30 more; with 3 names and
// a count of 3 there is no last line.
std::string UnwrittenFilesText(const std::vector<std::string>& names, size_t count) {
  std::string text = "These files could not be added to the database and are missing from it:\n";
  constexpr size_t kListed = 10;
  for (size_t i = 0; i < names.size() && i < kListed; ++i) text += "\n" + names[i];
  if (count > std::min(names.size(), kListed)) text += "\n... and " + std::to_string(count - std::min(names.size(), kListed)) + " more";
  return text;
}

namespace {

// Both settings are read where they are used, so that a change made by
// another window of the program is seen.
class Placement {
 public:
  // Loading happens once, on construction, so an object kept for long would go stale. Code that
  // changes a member calls that member's Save() itself.
  Placement() {
    rect.Load();
    minimized.Load();
  }
  CRegCRect rect{"GUI", "MediascanPos", CRect(0, 0, 0, 0), kMediascanProgressUserSettingsFlag};
  CRegBOOL minimized{"GUI", "MediascanMinimized", FALSE, kMediascanProgressUserSettingsFlag};
};

void MediascanProgressCount(const char* name) {
  CCRMInt counter(kMediascanProgressUsageCategory, name);
  ++counter;
}

}  // namespace

CMediascanProgressDlg::CMediascanProgressDlg(CMediaScanMessage* job, int priority, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("MediaScanProgress");
  m_fadingEnabled = true;
  PostJob(job, priority);
}

CMediascanProgressDlg::~CMediascanProgressDlg() {
  if (m_engine) {
    // The listener goes first: a stopped engine may still be draining on its own thread, and it
    // must not call into a window object that is being destroyed.
    m_engine->SetListener(nullptr);
    DropEngine(TRUE);
  }
  // Done here, while the object is still of this class, so that WM_DESTROY reaches this WindowProc
  // and not just the base's.
  if (m_hWnd) DestroyWindow();
}

void CMediascanProgressDlg::PostJob(CMediaScanMessage* job, int priority) {
  if (m_engine) {
    m_engine->Post(job, priority);
    return;
  }
  m_engine = new CMediaScanEngine(this, job, priority);
  // The window's own reference, given back in DropEngine. The worker holds another while it runs,
  // so the engine can outlive this one.
  m_engine->AddRef();
  // Without a window, as when the constructor posts the first job, no timer can be set yet;
  // OnInitDialog sets it then. A later engine finds the window already there and needs its timer
  // from here.
  if (m_hWnd) SetTimer(kStartTimer, kStartDelayMs, nullptr);
}

CRV_PeakMeterCtrl* CMediascanProgressDlg::ReadyBar(CRV_PeakMeterCtrl& own, int id, int range) {
  // The skin's layout may already have made the bar; else the template's
  // placeholder becomes one.
  CRV_PeakMeterCtrl* bar = GetPeakMeterCtrl(id);
  if (!bar && GetDlgItem(id)) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = static_cast<float>(range);
    if (own.Init(this, id, &init)) bar = &own;
  }
  // The bar is still null when the layout has neither a bar nor a placeholder, or when Init fails;
  // ShowBars tests for that before it sets a level.
  if (bar) bar->SetMaximum(static_cast<float>(range));
  return bar;
}

bool CMediascanProgressDlg::CreateWindowOnce(CWnd* mainWindow) {
  if (m_created) return m_hWnd != nullptr;
  // Set before Create, so a failed creation is not tried again; later calls only report whether a
  // window exists.
  m_created = true;
  if (!Create(kTemplateId, mainWindow)) return false;
  ShowWindow(SW_SHOW);
  if (m_engine) {
    if (CWnd* thumbnail = GetDlgItem(kThumbnailId)) {
      CRect rect;
      thumbnail->GetWindowRect(&rect);
      // The thumbnail edge follows the placeholder's width on screen. A width of 0 leaves the
      // engine at its default of 32.
      if (rect.Width() > 0) m_engine->SetThumbEdge(rect.Width());
    }
  }
  m_totalBar = ReadyBar(m_totalBarOwn, kTotalBarId, kTotalRange);
  m_singleBar = ReadyBar(m_singleBarOwn, kSingleBarId, kSingleRange);
  return true;
}

void CMediascanProgressDlg::RegisterControls() {
  RegisterControl("IDC_STC_IMAGE", kThumbnailId, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_TOTAL_PROGRESS", kTotalBarId, nullptr, nullptr);
  RegisterControl("IDC_SINGLE_PROGRESS", kSingleBarId, nullptr, nullptr);
  RegisterControl("IDC_THUMB", 5249, nullptr, nullptr);
  RegisterControl("IDC_Text1", kFolderLineId, nullptr, nullptr);
  RegisterControl("IDC_Text2", kFileLineId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kStatusLineId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON1", kPauseId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kSearchPictureId, nullptr, nullptr);
}

BOOL CMediascanProgressDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (CWnd* thumbnail = GetDlgItem(kThumbnailId)) thumbnail->ShowWindow(SW_HIDE);
  Placement placement;
  // An empty rectangle is the setting's default and means that no place has been saved yet.
  if (placement.rect.IsRectEmpty()) {
    CRect own;
    GetWindowRect(&own);
    CRect main;
    CWnd* mainWindow = GetParent();
    if (mainWindow && mainWindow->m_hWnd) {
      mainWindow->GetWindowRect(&main);
      // Lines up the right edges and puts the bottom edge 100 pixels above the main window's. With
      // main.bottom at 1000 and own.bottom at 600 the window moves down by 1000 - 100 - 600 = 300.
      own.OffsetRect(main.right - own.right, main.bottom - kFirstPlaceLift - own.bottom);
      MoveWindow(own.left, own.top, own.Width(), own.Height(), FALSE);
    }
    placement.rect = own;
    placement.rect.Save();
  } else {
    MoveWindow(placement.rect.left, placement.rect.top, placement.rect.Width(), placement.rect.Height(), FALSE);
  }
  if (placement.minimized)
    ShowWindow(SW_HIDE);
  else
    StartFade(kFadeMs, true);
  SetTimer(kStartTimer, kStartDelayMs, nullptr);
  return TRUE;
}

// Events that come while there is no window are dropped, not queued. Posting returns at once, so
// the worker does not wait for the GUI thread to redraw.
void CMediascanProgressDlg::OnScanEvent(int event, int value) {
  // The engine's thread: the window does the work on the GUI thread.
  if (m_hWnd) PostMessage(kScanEventMessage, static_cast<WPARAM>(event), static_cast<LPARAM>(value));
}

void CMediascanProgressDlg::OnEngineEvent(int event, int value) {
  CDBScanActivityCtrl* indicator = GetScanActivityControl();
  // The activity is made on the first event that finds both an engine and an indicator, and lasts
  // until DropEngine. The test of m_engine keeps a late event from bringing it back after the scan
  // was let go.
  if (m_engine && !m_activity && indicator) m_activity = std::make_unique<CBackgroundActivity>(indicator);
  if (event == EndReached) {
    // The names must be taken before DropEngine clears m_engine. If the engine is already gone,
    // the list stays empty, the count stays 0 and no message is shown.
    size_t unwritten = 0;
    const std::vector<std::string> names = m_engine ? m_engine->TakeUnwrittenFiles(&unwritten) : std::vector<std::string>();
    DropEngine(TRUE);
    HideNow();
    if (unwritten > 0) PostInformation(UnwrittenFilesText(names, unwritten).c_str());
  } else {
    // Events that arrive after the engine was let go change only the
    // indicator's text.
    m_model.OnEvent(event, value, m_engine);
    if (m_engine) ShowBars();
  }
  if (indicator) {
    // After the end event the activity is gone, so the text is left alone and only the refresh
    // message is posted.
    if (m_activity) {
      CString text;
      text.Format(
          LoadResString(kIndicatorText, "Analyzing titles. Click here to open / close the progress dialog.\n%s"),
          m_model.GetStatusLine().GetString());
      m_activity->SetText(text);
    }
    if (HWND window = indicator->GetSafeHwnd()) ::PostMessage(window, kIndicatorRefreshMessage, 0, 0);
  }
}

void CMediascanProgressDlg::ShowBars() {
  SetDlgItemText(kStatusLineId, m_model.GetStatusLine());
  SetDlgItemText(kFileLineId, m_model.GetFileLine());
  SetDlgItemText(kFolderLineId, m_model.GetFolderLine());
  const bool searching = m_model.IsSearching();
  if (CWnd* search = GetDlgItem(kSearchPictureId)) search->ShowWindow(searching ? SW_SHOW : SW_HIDE);
  // The thumbnail control of the thumbnail subsystem takes this place once
  // it exists; the plain placeholder stays hidden.
  if (CWnd* thumbnail = GetDlgItem(kThumbnailId)) thumbnail->ShowWindow(SW_HIDE);
  // Kept in members so that the getters can answer even when the layout has no bars.
  m_totalBarValue = m_model.GetTotalBar();
  m_singleBarValue = m_model.GetSingleBar();
  if (m_totalBar) m_totalBar->SetLevel(static_cast<float>(m_totalBarValue), true, 0, true);
  if (m_singleBar) m_singleBar->SetLevel(static_cast<float>(m_singleBarValue), true, 0, true);
}

// The one place where this window releases its engine. It is stopped while the reference still
// guarantees a live object; Release may delete it, so the pointer is cleared straight after. With
// no engine the call does nothing, which makes repeated calls harmless.
void CMediascanProgressDlg::DropEngine(BOOL keep) {
  if (!m_engine) return;
  m_engine->StopEngine(keep);
  m_engine->Release();
  m_engine = nullptr;
  EndActivity();
}

void CMediascanProgressDlg::EndActivity() { m_activity.reset(); }

void CMediascanProgressDlg::ShutDown() { DropEngine(TRUE); }

void CMediascanProgressDlg::OnPause() {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  if (m_engine) {
    if (m_paused)
      m_engine->Resume();
    else
      m_engine->Pause(0);
  }
  m_paused = !m_paused;
  // The button names what the next click will do: Proceed while paused, Pause otherwise.
  SetDlgItemText(kPauseId, m_paused ? LoadResString(kProceedText, "Proceed") : LoadResString(kPauseText, "Pause"));
  ::SetCursor(previous);
}

void CMediascanProgressDlg::OnCancel() {
  // A cancelled scan leaves nothing for the next start.
  if (m_engine) {
    if (CDBScanActivityCtrl* indicator = GetScanActivityControl())
      if (HWND window = indicator->GetSafeHwnd()) ::PostMessage(window, kIndicatorRefreshMessage, 0, 0);
    DropEngine(FALSE);
  }
  HideNow();
}

void CMediascanProgressDlg::HideNow() {
  // A fade still running would show the window again on its next step.
  if (m_fading) KillTimer(CTessoFade::kTimerId);
  // KillTimer does not remove a tick already in the message queue; with the flag cleared,
  // OnFadeStep ignores such a tick.
  m_fading = false;
  ShowWindow(SW_HIDE);
}

void CMediascanProgressDlg::FadeAway() {
  if (!FadeOutAndEnd(kFadeMs, -1)) {
    // Without fading the window goes at once, but is remembered as sent
    // into the indicator all the same.
    Placement placement;
    // The settings are loaded only after the fade attempt, so anything StartFade saved meanwhile
    // is seen. If minimized is already set, the saved rectangle stands.
    if (!placement.minimized) {
      CRect rect;
      GetWindowRect(&rect);
      placement.rect = rect;
      placement.rect.Save();
    }
    placement.minimized = TRUE;
    placement.minimized.Save();
    HideNow();
  }
}

void CMediascanProgressDlg::Toggle() {
  if (!m_hWnd) return;
  Placement placement;
  // The saved flag decides the direction, not the window's visibility. StartFade saves the flag
  // when a fade begins, so a click during a fade-out already counts as a wish to bring the window
  // back.
  if (placement.minimized) {
    if (!FadeIn(kFadeMs)) {
      placement.minimized = FALSE;
      placement.minimized.Save();
      ShowWindow(SW_SHOW);
    }
    MediascanProgressCount("ScanRestore");
  } else {
    FadeAway();
    MediascanProgressCount("ScanMinimize");
  }
}

void CMediascanProgressDlg::Reappear() {
  if (!m_hWnd || IsWindowVisible()) return;
  Placement placement;
  // HideNow leaves the minimized flag alone. A window hidden because its scan ended therefore
  // still has it FALSE and comes back, while one the user sent into the indicator has it TRUE and
  // stays hidden.
  if (!placement.minimized && !FadeIn(kFadeMs)) ShowWindow(SW_SHOW);
}

bool CMediascanProgressDlg::StartFade(UINT ms, bool fadeIn) {
  Placement placement;
  if (!fadeIn) {
    // During a running fade the window is somewhere on its flight, so its rectangle is not its own
    // place; the one saved earlier is kept.
    if (!m_fading) {
      CRect rect;
      GetWindowRect(&rect);
      placement.rect = rect;
      placement.rect.Save();
    }
    placement.minimized = TRUE;
  } else {
    placement.minimized = FALSE;
  }
  // Saved before the base starts the fade, so the setting holds the new state even when fading is
  // off and this returns false.
  placement.minimized.Save();
  if (!CRVTessoDialog::StartFade(ms, fadeIn)) return false;
  m_fadeStart = GetTickCount();
  m_fadeLength = ms;
  m_fadeIn = fadeIn;
  m_fading = true;
  return true;
}

void CMediascanProgressDlg::OnFadeFinished(bool fadeIn) {
  // The fade's last step may come before its time is up (a busy machine
  // skips ticks): the flight ends where it was going all the same.
  MoveAlongFlight(fadeIn ? 0.0 : 1.0);
  m_fading = false;
  CRVTessoDialog::OnFadeFinished(fadeIn);
}

void CMediascanProgressDlg::OnFadeStep() {
  // The timer tick that finished the fade already put the window at the
  // flight's end; a step after it would pull it back short.
  if (m_fadeLength == 0 || !m_fading) return;
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 0x20, or 32 ms.
  const DWORD elapsed = GetTickCount() - m_fadeStart;
  // The share of the fade time that has passed, capped at 1 for late ticks. After 75 of 300 ms it
  // is 0.25: a fade-out is then a quarter of the way to the indicator, a fade-in still three
  // quarters away from its own place.
  const double x = std::min(1.0, static_cast<double>(elapsed) / m_fadeLength);
  MoveAlongFlight(m_fadeIn ? 1.0 - x : x);
}

void CMediascanProgressDlg::MoveAlongFlight(double x) {
  CDBScanActivityCtrl* indicator = GetScanActivityControl();
  HWND target = indicator ? indicator->GetSafeHwnd() : nullptr;
  if (!target) return;
  Placement placement;
  CRect to;
  ::GetWindowRect(target, &to);
  // Each step starts from the saved place, not from where the window is now, so rounding does not
  // add up. With from.left 100, to.left 500 and x 0.25 the window goes to 200. Only the position
  // changes; the size stays the saved one.
  const CRect& from = placement.rect;
  const int left = from.left + static_cast<int>(x * (to.left - from.left));
  const int top = from.top + static_cast<int>(x * (to.top - from.top));
  MoveWindow(left, top, from.Width(), from.Height(), TRUE);
}

LRESULT CMediascanProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kScanEventMessage:
      // Undoes the casts made in OnScanEvent; negative values come through unchanged.
      OnEngineEvent(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == kStartTimer) {
        // A window timer repeats until it is killed, and the start is wanted once. The engine may
        // be gone by now if the scan was cancelled during the delay.
        KillTimer(kStartTimer);
        if (m_engine) m_engine->Start();
        return 0;
      }
      if (wParam == CTessoFade::kTimerId) {
        // The base handles the tick before the window moves, since it may end the fade here and
        // OnFadeStep must then find m_fading cleared.
        const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
        OnFadeStep();
        return result;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kPauseId && HIWORD(wParam) == BN_CLICKED) {
        OnPause();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this parameter itself, so they are masked off: 0xF023
      // becomes 0xF020, which is SC_MINIMIZE. Returning 0 keeps the system's own minimizing from
      // running.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        FadeAway();
        MediascanProgressCount("ScanMinimize");
        return 0;
      }
      break;
    case WM_DESTROY: {
      Placement placement;
      if (!(placement.minimized && !m_fading)) {
        CRect rect;
        GetWindowRect(&rect);
        placement.rect = rect;
        placement.rect.Save();
      }
      break;
    }
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
