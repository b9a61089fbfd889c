#pragma once
// The listeners of a button renderer; each event has its own re-entry guard.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;

class CRV_UniButtonGUIBaseListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_PAINT_BACKGROUND = 0x1;
  static constexpr DWORD EVENT_PAINT_TEXT = 0x2;
  static constexpr DWORD EVENT_PAINT_ICON = 0x4;

  ~CRV_UniButtonGUIBaseListenerAccu() override;

  virtual void FirePaintBackground(const CRV_Sender& sender, CDC* dc);
  virtual void FirePaintText(const CRV_Sender& sender, CDC* dc, RECT* client);
  virtual void FirePaintIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect);

 private:
  DWORD m_guard = 0;
};
