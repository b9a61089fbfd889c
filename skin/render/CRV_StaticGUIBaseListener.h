#pragma once
// What a static text renderer tells its control: each paint, and the
// chance to draw the icon or the text itself (true: the listener drew it).

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class CRV_StaticGUIBaseListener : public virtual CRV_Listener {
 public:
  virtual void OnPainted(const CRV_Sender& sender, CDC* dc) = 0;
  virtual bool OnDrawIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) = 0;
  virtual bool OnDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect, unsigned int format,
                          int reserved) = 0;
};
