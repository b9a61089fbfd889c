#pragma once
// Whether a control shows.

enum EVisibility : int {
  RV_VISIBLE = 0,
  RV_HIDDEN = 1,
};
