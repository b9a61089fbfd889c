/*
 * Holds the arithmetic that keeps a scroll bar's range, page and position consistent, and copies
 * them to and from SCROLLINFO.
 */
#include "platform/user/ScrollBarState.h"

#include <algorithm>
#include <cstdint>

namespace lumira::user {

int ScrollBarState::MaxPos() const {
  // A page of 10 in the range 0 to 100 leaves 91 as the top position; pages 0 and 1 both leave
  // max.
  const int64_t top = static_cast<int64_t>(max) - std::max<int64_t>(static_cast<int64_t>(page) - 1, 0);
  return static_cast<int>(std::max<int64_t>(top, min));
}

void ScrollBarState::Apply(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    // A reversed range leaves nothing to scroll.
    min = info.nMin <= info.nMax ? info.nMin : 0;
    max = info.nMin <= info.nMax ? info.nMax : 0;
  }
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  if (info.fMask & SIF_PAGE) page = static_cast<UINT>(std::min<int64_t>(info.nPage, span));
  // Runs even when the mask names no page, since a new range can shrink the old one. Position
  // comes last for the same reason: page 10 at position 91 with a new range of 0 to 50 ends at 41.
  page = static_cast<UINT>(std::min<int64_t>(page, span));
  if (info.fMask & SIF_POS) pos = info.nPos;
  pos = std::clamp(pos, min, MaxPos());
  set = true;
}

void ScrollBarState::Fill(SCROLLINFO& info) const {
  if (info.fMask & SIF_RANGE) {
    info.nMin = min;
    info.nMax = max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = page;
  if (info.fMask & SIF_POS) info.nPos = pos;
  // The shorter SCROLLINFO has no nTrackPos, so writing it would go past the caller's structure.
  if ((info.fMask & SIF_TRACKPOS) && info.cbSize == sizeof(SCROLLINFO)) info.nTrackPos = tracking ? trackPos : pos;
}

}  // namespace lumira::user
