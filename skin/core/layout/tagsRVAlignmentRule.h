#pragma once
// One alignment rule of a skinned dialog's layout.

#include <cstdint>

#include "platform/base/WinTypes.h"

// Windows are kept by handle, not by object: a control found through
// GetDlgItem may be a temporary object that the message loop frees when it
// idles, and the designer deletes control objects while rules remain. The
// manager looks the object up at each apply and skips a window that is gone.
struct tagsRVAlignmentRule {
  HWND control = nullptr;    // moved; null makes the rule do nothing
  HWND reference = nullptr;  // null: the dialog's client area
  // The reference edge each edge follows: left in bits 24-31, top 16-23,
  // right 8-15, bottom 0-7.
  uint32_t anchors = 0;
  uint32_t flags = 0;
  int32_t distances[4] = {0, 0, 0, 0};  // left, top, right, bottom

  static uint32_t PackAnchors(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    return (left & 0xFF) << 24 | (top & 0xFF) << 16 | (right & 0xFF) << 8 | (bottom & 0xFF);
  }
  uint32_t LeftAnchor() const { return anchors >> 24 & 0xFF; }
  uint32_t TopAnchor() const { return anchors >> 16 & 0xFF; }
  uint32_t RightAnchor() const { return anchors >> 8 & 0xFF; }
  uint32_t BottomAnchor() const { return anchors & 0xFF; }

  bool operator==(const tagsRVAlignmentRule& other) const {
    return control == other.control && reference == other.reference && anchors == other.anchors &&
           flags == other.flags && distances[0] == other.distances[0] && distances[1] == other.distances[1] &&
           distances[2] == other.distances[2] && distances[3] == other.distances[3];
  }
};
