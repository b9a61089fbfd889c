#include "ui/activity/CActivityCtrl.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "ui/activity/CBackgroundActivity.h"

namespace {

constexpr const char* kSection = "BackgroundCtrl";
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | 0x100;
constexpr UINT kToolTipClassStyle = 0x21803;
constexpr const char* kToolTipStyle = "</TT_STYLE INI=\"WJQ\">";
constexpr int kDefaultElapseMs = 30;
// Bounds for values of a skin file, which is outside input.
constexpr int kMaxFrames = 4096;
constexpr int kMaxElapseMs = 60000;

// The critical section as a lockable for std::lock_guard.
class SectionLock {
 public:
  explicit SectionLock(CRITICAL_SECTION& section) : m_section(section) { EnterCriticalSection(&m_section); }
  ~SectionLock() { LeaveCriticalSection(&m_section); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  CRITICAL_SECTION& m_section;
};

// The picture named by the skin, in the skin file's folder; a name that
// climbs out of that folder or names another drive is refused.
std::string ImagePath(const char* iniPath, const CString& name) {
  if (name.IsEmpty()) return {};
  const std::string file(name.GetString());
  if (file.find(':') != std::string::npos || file[0] == '\\' || file[0] == '/') return {};
  size_t start = 0;
  while (start <= file.size()) {
    const size_t end = file.find_first_of("\\/", start);
    const std::string part = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return {};
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::string ini(iniPath);
  const size_t slash = ini.find_last_of("\\/");
  return (slash == std::string::npos ? std::string() : ini.substr(0, slash + 1)) + file;
}

// The frames' strip beginning at the skin's frame rectangle, cut at the
// image's right edge.
RECT StripOf(const RECT& frame, int frames, int imageWidth) {
  const long width = std::max(0L, static_cast<long>(frame.right - frame.left));
  const long right = std::min(static_cast<long>(imageWidth), frame.left + width * frames);
  return RECT{frame.left, frame.top, std::max(frame.left, static_cast<decltype(frame.left)>(right)), frame.bottom};
}

}  // namespace

CActivityCtrl::CActivityCtrl() { InitializeCriticalSection(&m_lock); }

CActivityCtrl::~CActivityCtrl() {
  m_toolTip.reset();
  DetachAll();
  m_label.reset();
  if (m_hWnd) DestroyWindow();
  DeleteCriticalSection(&m_lock);
}

void CActivityCtrl::DetachAll() {
  // A worker destroying its record holds the record's lock and waits for
  // ours: each record is detached only when it is free, and the list is let
  // go in between, so that such a worker can take itself out.
  for (;;) {
    {
      SectionLock guard(m_lock);
      if (m_activities.empty()) return;
      CBackgroundActivity* activity = m_activities.front();
      if (activity->TryDetach()) {
        m_activities.pop_front();
        continue;
      }
    }
    Sleep(1);
  }
}

bool CActivityCtrl::Create(CWnd* parent, UINT id, const char* iniPath, const RECT& rect) {
  CRVIniFile ini;
  // The cache gives an empty content for a missing file; a skin without
  // the file has no indicator.
  if (!iniPath || ::GetFileAttributes(iniPath) == INVALID_FILE_ATTRIBUTES || !ini.CRVIniFileOpen(iniPath)) return false;
  const char* windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  if (!windowClass || !CWnd::Create(windowClass, "", kWindowStyle, rect, parent, id, nullptr)) return false;

  const CString imageName = ini.GetString(kSection, "IconDib", "");
  RECT framePart{0, 0, 0, 0};
  ini.GetRect(kSection, "IconRect", framePart);
  RECT placement{0, 0, 0, 0};
  const bool placed = ini.GetRect(kSection, "Placement", placement);
  const int frames = std::clamp(ini.GetInt(kSection, "IconCount", 0), 0, kMaxFrames);
  int elapse = ini.GetInt(kSection, "Elapse", kDefaultElapseMs);
  if (elapse <= 0 || elapse > kMaxElapseMs) elapse = kDefaultElapseMs;
  m_image = std::make_unique<CRV_DIB>();
  const std::string imagePath = ImagePath(iniPath, imageName);
  if (!imagePath.empty()) m_image->LoadFromFile(imagePath.c_str());

  CRect client;
  GetClientRect(&client);
  auto init = std::make_unique<tagsRVStaticInit>();
  init->options = RVS_OPT_CREATE | RVS_OPT_SETICONOFFSET;
  init->style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
  init->rect = client;
  if (placed && !::IsRectEmpty(&placement))
    init->iconMargins =
        RECT{placement.left, placement.top, client.right - placement.right, client.bottom - placement.bottom};
  if (!m_image->IsEmpty() && frames > 0) {
    init->options |= RVS_OPT_SETICONDIB | RVS_OPT_SETICONANIMATION;
    init->iconStrip = m_image.get();
    // The skin names one frame; the icon takes the strip of all frames side
    // by side from there, else each frame would be a sliver of the first.
    init->iconPart = StripOf(framePart, frames, m_image->GetWidth());
    init->iconFrameCount = frames;
    init->iconAnimation.first = 0;
    init->iconAnimation.last = static_cast<unsigned>(frames - 1);
    init->iconAnimation.period = static_cast<unsigned>(elapse);
  }
  m_label = std::make_unique<CRV_Static>();
  if (!m_label->Init(this, static_cast<int>(kLabelId), init.get())) m_label.reset();

  if (!m_toolTip) {
    m_toolTip = std::make_unique<CRV_ToolTip>();
    if (!m_toolTip->Create(this, kToolTipClassStyle, nullptr)) m_toolTip.reset();
  }
  EnableToolTips(TRUE);
  return true;
}

void CActivityCtrl::Register(CBackgroundActivity* activity) {
  if (!activity) return;
  SectionLock guard(m_lock);
  m_activities.push_back(activity);
  PostChanged();
}

void CActivityCtrl::Unregister(CBackgroundActivity* activity) {
  SectionLock guard(m_lock);
  auto found = std::find(m_activities.begin(), m_activities.end(), activity);
  if (found != m_activities.end()) {
    activity->Detach();
    m_activities.erase(found);
  }
  PostChanged();
}

void CActivityCtrl::PostChanged() {
  // Under the list's lock: once a record is out of the list, the indicator
  // may be gone as soon as the lock is free.
  if (HWND window = m_hWnd) ::PostMessage(window, kChangedMessage, 0, 0);
}

size_t CActivityCtrl::GetActivityCount() {
  SectionLock guard(m_lock);
  return m_activities.size();
}

CString CActivityCtrl::GetToolTipText() {
  CString text;
  SectionLock guard(m_lock);
  for (CBackgroundActivity* activity : m_activities) {
    CString line;
    activity->GetText(line);
    if (!text.IsEmpty()) text += "\n";
    text += line;
  }
  if (m_activities.empty() && !text.LoadString(kNoActivityText)) text = "No background activity";
  return text;
}

CString CActivityCtrl::BuildToolTipText() { return GetToolTipText() + kToolTipStyle; }

void CActivityCtrl::OnActivitiesChanged() {
  if (!m_label) return;
  SectionLock guard(m_lock);
  if (!m_activities.empty()) {
    if (m_stopTimer) {
      KillTimer(m_stopTimer);
      m_stopTimer = 0;
    }
    if (!m_animating) {
      m_label->StartAnimation();
      m_animating = true;
    }
    if (m_toolTipShown && m_toolTip) m_toolTip->ShowText(BuildToolTipText(), &m_toolTipPoint, 0);
  } else if (!m_stopTimer) {
    m_stopTimer = SetTimer(kStopTimerId, kStopDelayMs, nullptr);
  }
}

void CActivityCtrl::OnStopTimer() {
  if (m_animating) {
    if (m_label) m_label->StopAnimation(true);
    m_animating = false;
  }
  KillTimer(kStopTimerId);
  m_stopTimer = 0;
}

INT_PTR CActivityCtrl::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  // The platform asks through a const hook; showing the tip changes state.
  const_cast<CActivityCtrl*>(this)->HitTest(point);
  return CWnd::OnToolHitTest(point, info);
}

void CActivityCtrl::HitTest(CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) {
    HideToolTip();
    return;
  }
  const CString text = BuildToolTipText();
  POINT screen{point.x, point.y};
  ClientToScreen(&screen);
  if (m_toolTipShown || (screen.x == m_toolTipPoint.x && screen.y == m_toolTipPoint.y)) return;
  ShowToolTip(screen);
  if (m_toolTip) m_toolTip->ShowText(text, &screen, 0);
}

void CActivityCtrl::ShowToolTip(POINT screen) {
  m_toolTipPoint = screen;
  m_toolTipShown = true;
  SetCapture();
}

void CActivityCtrl::HideToolTip() {
  if (m_toolTip) m_toolTip->Hide();
  if (!m_toolTipShown) return;
  m_toolTipShown = false;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
}

LRESULT CActivityCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kChangedMessage:
      OnActivitiesChanged();
      return 0;
    case WM_TIMER:
      if (wParam == kStopTimerId) {
        OnStopTimer();
        return 0;
      }
      break;
    case WM_MOUSEMOVE: {
      CRect client;
      GetClientRect(&client);
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (m_toolTipShown && !client.PtInRect(point)) HideToolTip();
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kLabelId && HIWORD(wParam) == STN_CLICKED) {
        OnClick();
        return 0;
      }
      break;
    case WM_NOTIFY:
      if (lParam && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXT) return 0;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
