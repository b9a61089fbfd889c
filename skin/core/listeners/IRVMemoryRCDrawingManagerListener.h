#pragma once
// The owner's side of a drawing manager: areas to repaint, backgrounds to
// copy, and whether the owner composes its controls at all.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class IRVMemoryRCDrawingManagerListener : public virtual CRV_Listener {
 public:
  virtual void OnAreaChanged(const CRV_Sender& sender, const RECT& area) = 0;
  virtual void OnCopyBackground(const CRV_Sender& sender, CDC* target, const RECT& rect) = 0;
  virtual bool IsComposing(const CRV_Sender& sender) = 0;
};
