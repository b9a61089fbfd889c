#pragma once
// What a point field reports to its listeners, each event with the sender
// {field, control id} first. CanMovePoint may veto a drag; the answers of
// all listeners are combined with AND.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_PointField;
class CRV_Sender;

class CRV_PointFieldListener : public virtual CRV_Listener {
 public:
  virtual void OnButtonDown(const CRV_Sender&, UINT /*flags*/, int /*x*/, int /*y*/, int /*index*/) {}
  virtual void OnRightButtonDown(const CRV_Sender&, UINT /*flags*/, int /*x*/, int /*y*/, int /*index*/) {}
  virtual void OnButtonUp(const CRV_Sender&, UINT /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnPosition(const CRV_Sender&, int /*x*/, int /*y*/, int /*index*/) {}
  virtual void OnDrawPoint(const CRV_Sender&, int /*id*/, POINT /*pixel*/, CRV_PointField*, CDC*) {}
  virtual void OnDrawForeground(const CRV_Sender&, CDC*) {}
  virtual void OnDrawBackground(const CRV_Sender&, CDC*) {}
  virtual bool OnCanMovePoint(const CRV_Sender&, int /*index*/, const double* /*values*/) { return true; }
  virtual bool OnPointMoved(const CRV_Sender&, int /*index*/) { return true; }
  virtual void OnDrawMiddle(const CRV_Sender&, CDC*) {}
};
