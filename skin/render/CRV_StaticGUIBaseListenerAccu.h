#pragma once
// The listeners of a static text renderer. Each event has its own re-entry
// guard; the two questions stop at the first listener that answers true.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;

class CRV_StaticGUIBaseListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_PAINTED = 0x1;
  static constexpr DWORD EVENT_DRAW_TEXT = 0x2;
  static constexpr DWORD EVENT_DRAW_ICON = 0x4;

  ~CRV_StaticGUIBaseListenerAccu() override;

  virtual void FirePainted(const CRV_Sender& sender, CDC* dc);
  virtual bool FireDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect, unsigned int format,
                            int reserved);
  virtual bool FireDrawIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect);

 private:
  DWORD m_guard = 0;
};
