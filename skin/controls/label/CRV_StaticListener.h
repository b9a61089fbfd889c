#pragma once
// What a skinned label reports: each paint, the chance to draw its text
// (true: the listener drew it), and left-button presses and releases.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class CRV_StaticListener : public virtual CRV_Listener {
 public:
  virtual void OnPainted(const CRV_Sender&, CDC*) {}
  virtual bool OnDrawText(const CRV_Sender&, CDC*, const char*, RECT*, unsigned int, int) { return false; }
  virtual void OnLButtonDown(const CRV_Sender&, UINT, POINT*) {}
  virtual void OnLButtonUp(const CRV_Sender&, UINT, POINT*) {}
};
