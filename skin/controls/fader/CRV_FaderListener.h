#pragma once
// What a skinned slider tells its listeners. Every event carries the sender
// record first (the slider and its dialog control id). The default bodies
// do nothing; the zoom paint answers false (not painted) and the page-step
// question true (allowed).

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;

class CRV_FaderListener : public virtual CRV_Listener {
 public:
  // `horizontal` 1 for a horizontal report, 0 for a vertical one.
  virtual void OnFaderPosChanged(const CRV_Sender&, long, int) {}
  virtual void OnFaderKeyDown(const CRV_Sender&, UINT, UINT, UINT) {}
  virtual void OnFaderKeyUp(const CRV_Sender&, UINT, UINT, UINT) {}
  // `what` 1 press, 3 release.
  virtual void OnFaderMouseButton(const CRV_Sender&, int, UINT) {}
  virtual bool OnFaderZoomPaint(const CRV_Sender&, CDC*, const RECT&) { return false; }
  virtual bool OnFaderQueryPageStep(const CRV_Sender&, int) { return true; }
  virtual void OnFaderPageStep(const CRV_Sender&, int) {}
};
