#pragma once
// Paints the page area of a tab control that lays out its own tab buttons.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class CRV_TabCtrlListener : public virtual CRV_Listener {
 public:
  virtual void OnTabCtrlPaint(const CRV_Sender& sender, CDC* dc, RECT* page);
};
