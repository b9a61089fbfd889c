/*
 * Joins an animated icon to the window of the control it is mixed into. Calls from outside are
 * forwarded to the icon, while the icon calls back here for its rectangle, repaints and timer.
 * Both directions cope with a missing partner: without an icon or a window they answer false, zero
 * or an empty result.
 */
#include "skin/controls/animicon/CRVAnimatedIconControl.h"

#include "platform/mfc/CWnd.h"
#include "skin/controls/animicon/CRVAnimatedIcon.h"

CRVAnimatedIconControl::CRVAnimatedIconControl() = default;

CRVAnimatedIconControl::~CRVAnimatedIconControl() = default;

// Creation goes through the virtual CreateIcon, so a derived control can supply its own icon; the
// result is owned here.
IRVAnimatedIcon* CRVAnimatedIconControl::Icon() {
  if (!m_icon) m_icon.reset(CreateIcon());
  return m_icon.get();
}

// This class is not a window itself, so the cast looks for a CWnd base in the complete object. The
// handle is tested on every call because the window can be created or destroyed later.
CWnd* CRVAnimatedIconControl::HostWindow() {
  auto* window = dynamic_cast<CWnd*>(this);
  return window && window->GetSafeHwnd() ? window : nullptr;
}

bool CRVAnimatedIconControl::SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) {
  IRVAnimatedIcon* icon = Icon();
  return icon && icon->SetBitmap(source, part, frameCount);
}

CRV_DIB* CRVAnimatedIconControl::GetBitmap() {
  IRVAnimatedIcon* icon = Icon();
  return icon ? icon->GetBitmap() : nullptr;
}

unsigned CRVAnimatedIconControl::GetFrameCount() { return m_icon ? m_icon->GetFrameCount() : 0; }

RECT CRVAnimatedIconControl::GetMargins() { return m_icon ? m_icon->GetMargins() : RECT{0, 0, 0, 0}; }

unsigned CRVAnimatedIconControl::GetFrame() { return m_icon ? m_icon->GetFrame() : 0; }

RECT CRVAnimatedIconControl::SetMargins(RECT margins) {
  IRVAnimatedIcon* icon = Icon();
  return icon ? icon->SetMargins(margins) : RECT{0, 0, 0, 0};
}

unsigned CRVAnimatedIconControl::SetFrame(unsigned frame) {
  IRVAnimatedIcon* icon = Icon();
  return icon ? icon->SetFrame(frame) : 0;
}

bool CRVAnimatedIconControl::GetIconRect(RECT* out) {
  CWnd* host = HostWindow();
  if (!out || !host || !m_icon) return false;
  RECT client;
  host->GetClientRect(&client);
  const RECT m = m_icon->GetMargins();
  *out = RECT{client.left + m.left, client.top + m.top, client.right - m.right, client.bottom - m.bottom};
  return true;
}

bool CRVAnimatedIconControl::InvalidateIcon() {
  CWnd* host = HostWindow();
  if (!host) return false;
  RECT rect{0, 0, 0, 0};
  GetIconRect(&rect);
  // FALSE skips erasing the background, so the host's own painting must restore what shows through
  // the transparent pixels.
  host->InvalidateRect(&rect, FALSE);
  // Painted now: while the thread's queue stays busy (thumbnail work posts
  // to it without pause) a paint would wait for it to empty, and each frame
  // would be stepped past unseen.
  host->UpdateWindow();
  return true;
}

// Zero means no timer was set, which the icon takes as not running.
unsigned CRVAnimatedIconControl::SetIconTimer(unsigned id, unsigned period) {
  CWnd* host = HostWindow();
  return host ? static_cast<unsigned>(host->SetTimer(id, period)) : 0;
}

void CRVAnimatedIconControl::KillIconTimer(unsigned id) {
  if (CWnd* host = HostWindow()) host->KillTimer(id);
}

bool CRVAnimatedIconControl::SetAnimation(const RVIconAnimation* animation) {
  IRVAnimatedIcon* icon = Icon();
  return icon && icon->SetAnimation(animation);
}

unsigned CRVAnimatedIconControl::StartAnimation() {
  IRVAnimatedIcon* icon = Icon();
  return icon ? icon->Start() : 0;
}

void CRVAnimatedIconControl::StopAnimation(bool reset) {
  if (IRVAnimatedIcon* icon = Icon()) icon->Stop(reset);
}

IRVAnimatedIcon* CRVAnimatedIconControl::CreateIcon() { return new CRVAnimatedIcon(this); }

// Drawing never creates the icon: a control that was given no icon stays without one.
void CRVAnimatedIconControl::DrawIcon(CDC* dc) {
  if (m_icon) m_icon->Draw(dc);
}

void CRVAnimatedIconControl::OnIconTimer(unsigned id) {
  // After a stop the icon's id is 0, so a timer message still waiting in the queue no longer
  // matches and cannot advance the frame.
  if (m_icon && id == m_icon->GetTimerId()) m_icon->Step();
}
