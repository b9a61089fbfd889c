#pragma once
// What the cutter bar tells its owner: marker 0 (start) or 1 (end) was
// moved to a frame.

#include "platform/base/WinTypes.h"

class CVideoCutterCtrl;

class IVideoCutterCtrl {
 public:
  virtual ~IVideoCutterCtrl() = default;
  virtual void OnMarkerMoved(CVideoCutterCtrl* control, int marker, INT64 frame) = 0;
};
