#include "thumbs/thumbnail/CFolderViewThumbnail.h"

#include <algorithm>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"

namespace {

constexpr int kFull = 1000;
constexpr int kIconSize = 48;

RECT FolderViewThumbnailShrunk(const RECT& r, int left, int top, int right, int bottom) {
  return RECT{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

}  // namespace

CFolderViewThumbnail::CFolderViewThumbnail() = default;

int CFolderViewThumbnail::GetSlidePermille(DWORD now) const {
  const DWORD elapsed = now - m_movedAt;
  if (m_open) {
    // An opening that reversed a closing starts where the samples stood,
    // without waiting again.
    if (m_startPermille > 0)
      return std::min<int>(kFull, m_startPermille + static_cast<int>(std::min<DWORD>(elapsed, kSlideTime) * kFull /
                                                                      kSlideTime));
    if (elapsed <= kOpenDelay) return 0;
    return static_cast<int>(std::min<DWORD>(elapsed - kOpenDelay, kSlideTime) * kFull / kSlideTime);
  }
  const int back = static_cast<int>(std::min<DWORD>(elapsed, kSlideTime) * kFull / kSlideTime);
  return std::max(0, m_startPermille - back);
}

void CFolderViewThumbnail::SetSubIndex(int value) {
  const bool open = value != 0;
  CFolderThumbnail::SetSubIndex(value);
  if (open == m_open) return;
  const DWORD now = ::GetTickCount();
  m_startPermille = GetSlidePermille(now);
  m_open = open;
  m_movedAt = now;
}

BOOL CFolderViewThumbnail::HasSubItem() {
  if (m_open || GetSlidePermille(::GetTickCount()) > 0) return TRUE;
  return CFolderThumbnail::HasSubItem();
}

BOOL CFolderViewThumbnail::IsSampleDisplayOpen() { return m_open && ::GetTickCount() - m_movedAt > kSettledAfter; }

void CFolderViewThumbnail::DrawStretched(CDC* dc, const RECT* cell, RECT* used, BYTE, BOOL faded, IThumbnailFrame*) {
  if (!dc || !cell) return;
  HDC hdc = dc->GetSafeHdc();
  if (CShellIcon* icon = GetStockShellIcon(kShellIcon, false); icon && icon->GetIcon())
    ::DrawIconEx(hdc, cell->left, cell->top, icon->GetIcon(), kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  const RECT picture = FolderViewThumbnailShrunk(*cell, 3, 8, 4, 9);
  CThumbnail::DrawStretched(dc, &picture, nullptr, 255, FALSE, nullptr);
  if (faded) DrawFadeOverlay(dc, *cell);
  if (used) *used = *cell;

  // The samples slide out to the right of the picture, each one picture
  // further than the last, fading in as they go.
  if (IsEmpty()) return;
  const int w = (picture.right - picture.left) + 3;
  const int offset = w * GetSlidePermille(::GetTickCount()) / kFull;
  if (offset <= 0) return;
  const BYTE alpha = static_cast<BYTE>(std::min(255, offset * 255 / w));
  int shift = 0;
  for (int i = 0; i < kSubPictures; ++i) {
    CThumbnail& sample = GetSubPicture(i);
    if (sample.IsEmpty()) continue;
    shift += offset;
    const RECT at{picture.left + shift, picture.top, picture.right + shift, picture.bottom};
    sample.DrawStretched(dc, &at, nullptr, alpha, FALSE, nullptr);
  }
}
