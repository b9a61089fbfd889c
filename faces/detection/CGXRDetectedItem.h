#pragma once
// What the detection found in one photo: its rectangles in the order they
// were accepted and the photo's rotation when it was searched.

#include <list>
#include <string>

#include "faces/detection/TMirvoRect.h"

struct CGXRDetectedItem {
  std::string path;
  std::list<TMirvoRect> rects;
  double rotation = 0;
};
