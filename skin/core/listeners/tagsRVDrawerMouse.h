#pragma once
// A mouse event passed between a drawer, the drawing manager and the
// drawers: 0 moved, 1 left, 3 to 5 presses and releases (passed on as they
// are); the point relative to the control and in dialog coordinates.

struct tagsRVDrawerMouse {
  static constexpr int MOVE = 0;
  static constexpr int LEAVE = 1;

  int type = MOVE;
  int x = 0;
  int y = 0;
  int dialogX = 0;
  int dialogY = 0;
  int keys = 0;
  int button = 1;
};
