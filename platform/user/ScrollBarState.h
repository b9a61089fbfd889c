#pragma once
// The information of one scroll bar, a window's own (SB_HORZ, SB_VERT) or a
// scroll-bar control's: range, page, position, the thumb's place while it
// is dragged and which arrows are disabled. A standard bar's range is 0 to
// 100 until set.

#include "platform/user/UserTypes.h"

namespace lumira::user {

struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;  // the thumb is being dragged: trackPos is its place
  bool set = false;       // information given at least once
  UINT disabledArrows = 0;  // ESB_DISABLE_ bits
  int pressed = 0;          // the part held down (a ScrollPart), drawn pushed in

  // The highest position the page leaves room for.
  int MaxPos() const;
  // Takes the parts of `info` its mask names, keeping the position inside
  // range and page.
  void Apply(const SCROLLINFO& info);
  // Fills the parts of `info` its mask asks for.
  void Fill(SCROLLINFO& info) const;
};

}  // namespace lumira::user
