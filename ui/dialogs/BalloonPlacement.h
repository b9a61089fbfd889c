#pragma once
// Where a balloon that hosts a small dialog goes for an anchor point: the
// host window's screen rectangle, the hosted dialog's place inside it and
// the outline (body and pointer). A balloon that would leave the bottom of
// the screen flips its pointer below itself; one that would leave the right
// edge is pushed left and keeps its pointer on the anchor.

#include <array>

#include "platform/base/Geometry.h"
#include "platform/base/WinTypes.h"

// Style flags of a balloon.
constexpr UINT BALLOON_ROUNDED = 0x1;
constexpr UINT BALLOON_POINTER_BELOW = 0x2;  // the balloon sits above the anchor
constexpr UINT BALLOON_POINTER_ABOVE = 0x4;  // the balloon sits below the anchor

struct BalloonRequest {
  UINT flags = 0;
  SIZE hosted{0, 0};
  int borderWidth = 1;
  POINT anchor{0, 0};
  CRect desktop;
  // Used instead of the desktop when the anchor lies beyond its right edge.
  CRect virtualScreen;
};

struct BalloonPlacement {
  // The flags as used: a pointer above may have become one below.
  UINT flags = 0;
  CRect host;
  // The hosted dialog's top-left inside the host, border included.
  POINT hostedAt{0, 0};
  // Outline in host coordinates: the body, rounded with corner size 11
  // when `rounded`, and the pointer triangle (tip first) when `hasPointer`.
  CRect body;
  bool rounded = false;
  bool hasPointer = false;
  std::array<POINT, 3> pointer{};
};

BalloonPlacement PlaceBalloon(const BalloonRequest& request);
