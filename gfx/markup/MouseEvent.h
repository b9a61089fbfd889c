#pragma once
// A mouse event in the coordinates of the laid-out entities.

struct MouseEvent {
  int x = 0;
  int y = 0;
  int kind = 0;  // 0 a click, any other value a pointer move
  int over = 0;  // 1 in the hover events a hyperlink sends
};
