#pragma once
// What a button renderer tells its button while it paints: the background
// is done, the caption is about to be drawn, and the place for the icon.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class CRV_UniButtonGUIBaseListener : public virtual CRV_Listener {
 public:
  virtual void OnPaintBackground(const CRV_Sender& sender, CDC* dc) = 0;
  virtual void OnPaintText(const CRV_Sender& sender, CDC* dc, RECT* client) = 0;
  virtual void OnPaintIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) = 0;
};
