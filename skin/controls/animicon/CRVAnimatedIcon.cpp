/*
 * Plays an icon as a run of frames from one strip. Start rewinds and asks the owner for a timer,
 * each tick comes back as Step, and Step picks the next frame and has the owner repaint, which
 * leads to Draw. The current frame number links stepping and drawing.
 */
#include "skin/controls/animicon/CRVAnimatedIcon.h"

#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/animicon/CRVAnimatedIconControl.h"

CRVAnimatedIcon::CRVAnimatedIcon(CRVAnimatedIconControl* owner) : m_owner(owner) {}

CRVAnimatedIcon::~CRVAnimatedIcon() = default;

// Bad arguments leave the old strip in place, but a failed copy drops it, and Draw then shows
// nothing.
bool CRVAnimatedIcon::SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) {
  if (!source || !part || frameCount == 0) return false;
  if (m_strip) m_strip->Free();
  else m_strip = std::make_unique<CRV_DIB>();
  if (!m_strip->CopyFrom(*source, *part) || m_strip->IsEmpty()) {
    m_strip.reset();
    return false;
  }
  m_frameCount = frameCount;
  return true;
}

RECT CRVAnimatedIcon::SetMargins(RECT margins) {
  const RECT previous = m_margins;
  m_margins = margins;
  return previous;
}

unsigned CRVAnimatedIcon::SetFrame(unsigned frame) {
  const unsigned previous = m_frame;
  m_frame = frame;
  return previous;
}

void CRVAnimatedIcon::Draw(CDC* dc) {
  if (!m_owner || !dc || !m_strip || m_frameCount == 0 || m_frame >= m_frameCount) return;
  RECT rect{0, 0, 0, 0};
  if (!m_owner->GetIconRect(&rect)) rect = RECT{0, 0, 0, 0};
  // Columns beyond a whole number of frames are never shown.
  const int frameWidth = static_cast<int>(static_cast<unsigned>(m_strip->GetWidth()) / m_frameCount);
  // With a strip 100 wide and 3 frames, each frame is 33 wide and frame 2 starts at column 66.
  m_strip->DrawKeyedPart(dc->GetSafeHdc(), rect.left, rect.top, frameWidth * static_cast<int>(m_frame), 0, frameWidth,
                         std::abs(m_strip->GetHeight()), RGB(255, 0, 255));
}

// The range is checked against the current frame count, so the bitmap has to be set first.
bool CRVAnimatedIcon::SetAnimation(const RVIconAnimation* animation) {
  if (!animation || animation->first > animation->last || animation->first >= m_frameCount ||
      animation->last >= m_frameCount)
    return false;
  m_animation = *animation;
  return true;
}

unsigned CRVAnimatedIcon::Start() {
  if (!m_owner) return 0;
  if (m_timerId) return m_timerId;
  m_cycle = 0;
  SetFrame(m_animation.first);
  // If the owner has no window the id stays 0, and a later Start tries again.
  m_timerId = m_owner->SetIconTimer(kTimerId, m_animation.period);
  return m_timerId;
}

void CRVAnimatedIcon::Stop(bool reset) {
  if (!m_owner) return;
  if (m_timerId) {
    m_owner->KillIconTimer(m_timerId);
    m_timerId = 0;
  }
  if (reset) {
    SetFrame(m_animation.first);
    m_owner->InvalidateIcon();
  }
}

void CRVAnimatedIcon::Step() {
  const unsigned frame = GetFrame();
  unsigned next = frame;
  if (!m_animation.hold) {
    next = frame + 1;
    if (next > m_animation.last) {
      ++m_cycle;
      // With range 0 to 3 and 2 cycles the frames run twice, then the timer stops with frame 3
      // still showing. Returning here keeps it from jumping back to the first.
      if (m_animation.cycles != 0 && m_cycle == m_animation.cycles) {
        Stop(false);
        return;
      }
      next = m_animation.first;
    }
  }
  // The frame must be set before the invalidation, because the owner may paint at once.
  SetFrame(next);
  if (m_owner) m_owner->InvalidateIcon();
}
