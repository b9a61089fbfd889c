/*
 * Computes where a balloon window goes and what shape it has, without touching any window. The
 * size grows from the hosted content by border, pointer and rounding, and the position is then
 * pushed back inside the work area. Pointer, body and hostedAt are relative to the host's corner;
 * `host` has the coordinates of the anchor.
 */
#include "ui/dialogs/BalloonPlacement.h"

#include <algorithm>

namespace {

constexpr int kPointerHeight = 14;
constexpr int kRoundInset = 5;
constexpr int kRoundGrowth = 11;

}  // namespace

BalloonPlacement PlaceBalloon(const BalloonRequest& request) {
  BalloonPlacement placement;
  UINT flags = request.flags;
  const CRect& work = request.anchor.x > request.desktop.right ? request.virtualScreen : request.desktop;
  int x = request.anchor.x + 2;
  int y = request.anchor.y;
  int width = request.hosted.cx + 2 * request.borderWidth;
  int height = request.hosted.cy + 2 * request.borderWidth;
  POINT offset{0, 0};

  if (flags & (BALLOON_POINTER_BELOW | BALLOON_POINTER_ABOVE)) {
    height += kPointerHeight;
    // With the anchor at y 1000, a height of 96 and a work bottom of 1080, 1096 does not fit: the
    // balloon flips, its top moves to 904 and the tip at 96 still meets the anchor.
    if ((flags & BALLOON_POINTER_ABOVE) && y + height > work.bottom) {
      flags = (flags & ~BALLOON_POINTER_ABOVE) | BALLOON_POINTER_BELOW;
    }
    int bodyTop = 0;
    int leftOutBelow = 0;
    POINT tip{0, 0};
    if (flags & BALLOON_POINTER_ABOVE) {
      offset.y = kPointerHeight;
      bodyTop = kPointerHeight;
    } else {
      y -= height;
      leftOutBelow = kPointerHeight;
      tip = POINT{0, height};
    }
    int a = std::min(height / 2, width / 4);
    int b = std::min(height, width / 2);
    int shift = 0;
    if (x + width > work.right) {
      // The host will be pushed left: the pointer follows the anchor and
      // leans back when the anchor sits in the right half.
      if (x + width / 2 > work.right) {
        a = -a;
        b = -b;
      }
      // Makes up for the later move to the left. Unrounded, with x 1900, width 200 and right edge
      // 1920, the host starts at 1720 and the tip at 180 stays on 1900.
      shift = x + width - work.right;
    }
    placement.pointer = {POINT{tip.x + shift, tip.y}, POINT{a + shift, height / 2}, POINT{b + shift, height / 2}};
    placement.hasPointer = true;
    if (flags & BALLOON_ROUNDED) {
      offset.x += kRoundInset;
      offset.y += kRoundInset;
      width += kRoundGrowth;
      height += kRoundGrowth;
      placement.rounded = true;
    }
    placement.body = CRect(0, bodyTop, width, height - leftOutBelow);
  } else {
    if (flags & BALLOON_ROUNDED) {
      offset = POINT{kRoundInset, kRoundInset};
      placement.rounded = true;
    }
    placement.body = CRect(0, 0, width, height);
  }

  // Runs after all growth, so the final size is what gets fitted.
  if (x + width > work.right) x = work.right - width;
  if (y + height > work.bottom) y = work.bottom - height;
  placement.flags = flags;
  placement.host = CRect(x, y, x + width, y + height);
  placement.hostedAt = POINT{request.borderWidth + offset.x, request.borderWidth + offset.y};
  return placement;
}
