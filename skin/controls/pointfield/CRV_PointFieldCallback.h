#pragma once
// The optional callback interface of a point field's owner: drawing
// phases, the move veto and the same reports the listeners get.

#include "platform/base/WinTypes.h"

class CDC;
class CWnd;

class CRV_PointFieldCallback {
 public:
  virtual ~CRV_PointFieldCallback() = default;
  virtual void DrawForeground(CDC*) {}
  virtual void DrawMiddle(CWnd* /*notify*/, CDC*) {}
  virtual void DrawBackground(CWnd* /*notify*/, CDC*) {}
  virtual void DrawPoint(int /*id*/, POINT /*pixel*/, CDC*) {}
  virtual bool CanMovePoint(int /*index*/, const double* /*values*/) { return true; }
  virtual void PointChanged(int /*index*/) {}
  virtual void ButtonDown(UINT /*flags*/, int /*x*/, int /*y*/, int /*index*/) {}
  virtual void RightButtonDown(UINT /*flags*/, int /*x*/, int /*y*/, int /*index*/) {}
  virtual void ButtonUp(UINT /*flags*/, int /*x*/, int /*y*/) {}
  virtual void Position(int /*x*/, int /*y*/, int /*index*/) {}
};
