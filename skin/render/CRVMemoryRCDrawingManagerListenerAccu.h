#pragma once
// The listeners of a drawing manager. Each event has its own re-entry
// guard: an event fired while it is being delivered is dropped.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;

class CRVMemoryRCDrawingManagerListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_AREA_CHANGED = 0x1;
  static constexpr DWORD EVENT_IS_COMPOSING = 0x2;
  static constexpr DWORD EVENT_COPY_BACKGROUND = 0x4;

  ~CRVMemoryRCDrawingManagerListenerAccu() override;

  void FireAreaChanged(const CRV_Sender& sender, const RECT& area);
  void FireCopyBackground(const CRV_Sender& sender, CDC* target, const RECT& rect);
  // True at the first listener that says so.
  bool FireIsComposing(const CRV_Sender& sender);

 private:
  DWORD m_guard = 0;
};
